#include "com/Project/Views/ClassActivite/TileDrag.h"

#include <algorithm>

#include "com/Project/Views/ClassActivite/SentenceFlow.h"
#include "platform/Events.h"
#include "platform/Stage.h"
#include "platform/TouchTargets.h"

void TileDrag::Begin(platform::Node& view, const Tile& tile, bool follow, bool lockCenter,
                     std::function<void(platform::Point)> onMove) {
    _tile = tile;
    if (view.stage()) _travel.Start(view.stage()->pointerPosition());
    view.addChild(tile); // on top, on the same stage: the press goes on
    if (follow && view.stage()) view.stage()->startDrag(tile, lockCenter);
    _moves = view.listenStage(platform::events::MOUSE_MOVE,
                              [this, onMove = std::move(onMove)](platform::Event& e) {
                                  _travel.Move({e.stageX, e.stageY});
                                  onMove({e.stageX, e.stageY});
                              });
}

std::optional<platform::Point> TileDrag::TapAt(double slop) const {
    if (!_tile || !_tile->stage()) return std::nullopt;
    const platform::Point lift = _tile->stage()->pointerPosition();
    // Within a finger's width of the tile: the press that reached it may have been beside it, and
    // the row may have closed up under the finger since.
    const platform::Rect reach =
        platform::TouchTargets::grown(_tile->getBounds(nullptr), platform::TouchTargets::reachOf(*_tile));
    if (!_travel.Tap(lift, slop) || !reach.contains(lift)) return std::nullopt;
    return lift;
}

TileDrag::Tile TileDrag::End() {
    Tile t = std::move(_tile);
    _tile.reset();
    _moves = {};
    if (t && t->stage() && t->stage()->dragged() == t) t->stage()->stopDrag();
    return t;
}

TileDrag::Tile TileDrag::MakeTile(const std::string& text, const platform::TextFormat& format, double ratio,
                                  std::function<void(const Tile&)> onStart,
                                  std::function<void(bool)> onStop) {
    auto tile = std::make_shared<ViewEtiqInsertInSentence>(text, format, true);
    tile->setName("etiquette");
    tile->Active();
    tile->setScale(ratio);
    std::weak_ptr<ViewEtiqInsertInSentence> weak = tile;
    _signals.push_back(
        tile->listen(ViewEtiqInsertInSentence::EVENT_STARTDRAG, [weak, onStart](platform::Event&) {
            if (auto t = weak.lock()) onStart(t);
        }));
    _signals.push_back(
        tile->listen(ViewEtiqInsertInSentence::EVENT_STOPDRAG, [onStop](platform::Event&) { onStop(true); }));
    _signals.push_back(
        tile->listen(platform::events::POINTER_CANCEL, [onStop](platform::Event&) { onStop(false); }));
    return tile;
}

void TileDrag::Clear() {
    End();
    _signals.clear();
}

std::shared_ptr<platform::Node> TileDrag::MakeSeparator(double margeH) {
    auto line = std::make_shared<platform::Node>();
    line->setName("separation");
    line->setX(margeH / 2);
    return line;
}

int TileDrag::LayoutUnderRow(platform::Node& line, const std::vector<Tile>& pool, double left, double right,
                             int top, double ratio, double margeV, double stageWidth, double margeH) {
    DrawSeparator(line, ratio, stageWidth, margeH);
    line.setY(top);
    return LayoutPool(pool, left, right, top + static_cast<int>(margeV), ratio, margeV);
}

std::shared_ptr<platform::Node> TileDrag::MakeMarker(double ratio, double height) {
    auto marker = std::make_shared<platform::Node>();
    marker->setName("position");
    marker->graphics().lineStyle(3 * ratio, 0xFF0000);
    marker->graphics().moveTo(0, 0);
    marker->graphics().lineTo(0, height);
    marker->setVisible(false);
    marker->setMouseEnabled(false);
    return marker;
}

void TileDrag::DrawSeparator(platform::Node& line, double ratio, double stageWidth, double margeH) {
    auto& g = line.graphics();
    g.clear();
    g.lineStyle(2 * ratio, 0x628CA5);
    g.moveTo(0, 0);
    g.lineTo(stageWidth - margeH, 0);
}

std::vector<platform::Rect> TileDrag::StageBoxes(const std::vector<Tile>& tiles) {
    std::vector<platform::Rect> boxes;
    boxes.reserve(tiles.size());
    for (const Tile& t : tiles)
        boxes.push_back(t->getBounds(nullptr));
    return boxes;
}

int TileDrag::LayoutPool(const std::vector<Tile>& tiles, double left, double right, int top, double ratio,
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
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        tiles[i]->setPosition(flow.positions[i].x, flow.positions[i].y);
        tiles[i]->setScale(ratio * flow.scales[i]);
    }
    return static_cast<int>(flow.bottom);
}

int TileDrag::IndexWithout(const std::vector<Tile>& row, const Tile& tile, int index) {
    auto at = std::find(row.begin(), row.end(), tile);
    return at != row.end() && index > at - row.begin() ? index - 1 : index;
}
