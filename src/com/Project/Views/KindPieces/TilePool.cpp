/*
 * Draws a tile pool in two stages. Build adds an empty line node for a question; Layout then draws
 * that line at the height it is given and has LayoutRows place the tiles below it. LayoutRows
 * hands the tile sizes to SentenceFlow and applies the positions and scales that come back. The
 * area used for hit tests is set by Layout, so it is only as fresh as the last layout.
 */
#include "com/Project/Views/KindPieces/TilePool.h"

#include "com/Project/Views/KindPieces/SentenceFlow.h"

void TilePool::Build(platform::Node& view, double margeH) {
    _line = std::make_shared<platform::Node>();
    _line->setName("separation");
    _line->setX(margeH / 2);
    view.addChild(_line);
    // Forgets the previous pool's area; the next Layout sets the new one.
    _area = {};
}

int TilePool::Layout(const std::vector<Tile>& tiles, double left, double right, int top, double ratio,
                     double margeV, double stageWidth, double margeH) {
    // Before Build the pool takes no room: top comes back unchanged and the tiles stay unplaced.
    if (!_line) return top;
    auto& g = _line->graphics();
    g.clear();
    g.lineStyle(2 * ratio, 0x628CA5);
    g.moveTo(0, 0);
    g.lineTo(stageWidth - margeH, 0);
    _line->setY(top);
    // The margin loses its fraction: top 300 and margeV 12.8 start the rows at 312.
    const int bottom = LayoutRows(tiles, left, right, top + static_cast<int>(margeV), ratio, margeV);
    _area = {0, static_cast<double>(top), stageWidth, static_cast<double>(bottom - top)};
    return bottom;
}

int TilePool::LayoutRows(const std::vector<Tile>& tiles, double left, double right, int top, double ratio,
                         double margeV) {
    std::vector<FlowUnit> units;
    for (const auto& t : tiles) {
        // Measured at full size: the last layout may have drawn it smaller.
        t->setScale(ratio);
        units.push_back(
            FlowUnit{.width = t->width(), .height = t->height(), .spaceAfter = 10 * ratio, .control = true});
    }
    FlowSettings s;
    if (!tiles.empty()) s.leastTouch = SentenceFlow::LeastTouchOn(tiles.front()->stage());
    s.left = left;
    s.right = right;
    s.top = top;
    s.rowStep = FlowSettings::RowStep::TallestOfRow;
    s.rowGap = margeV / 2;
    s.endStep = FlowSettings::EndStep::TallestOfLastRow;
    s.endGap = margeV / 2;
    s.wholeSteps = true;
    FlowLayout flow = SentenceFlow::Layout(units, s);
    // Each tile gave one unit, in order, so index i names the same tile in the flow's positions
    // and scales.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        tiles[i]->setPosition(flow.positions[i].x, flow.positions[i].y);
        tiles[i]->setScale(ratio * flow.scales[i]);
    }
    return static_cast<int>(flow.bottom);
}

std::shared_ptr<platform::Node> TilePool::MakeMarker(double ratio, double height) {
    auto marker = std::make_shared<platform::Node>();
    marker->setName("position");
    marker->graphics().lineStyle(3 * ratio, 0xFF0000);
    marker->graphics().moveTo(0, 0);
    marker->graphics().lineTo(0, height);
    marker->setVisible(false);
    // The marker must not become the target of pointer events while a drag shows it.
    marker->setMouseEnabled(false);
    return marker;
}
