#pragma once

#include "com/Project/Outils/ViewEtiqInsertInSentence.h"
#include "platform/scene/Geom.h"
#include "platform/scene/Node.h"

#include <memory>
#include <vector>

// The pool of tiles under a sentence, as the kinds that have one draw it: the separator line
// above it, its tiles in wrapping rows, and the room it takes, where a tap sends a chosen tile
// back to the pool. Also the red insertion marker that every tile kind shows during a drag.
class TilePool {
  public:
    using Tile = std::shared_ptr<ViewEtiqInsertInSentence>;

    // The separator line for a new question, added to the view.
    void Build(platform::Node& view, double margeH);
    // Below the sentence's rows, which end at top: the separator line there (2 × ratio thick,
    // from margeH / 2 to margeH / 2 before the stage's right edge) and the tiles one margin
    // lower, between left and right; returns the y after the pool.
    int Layout(const std::vector<Tile>& tiles, double left, double right, int top, double ratio,
               double margeV, double stageWidth, double margeH);
    // Whether the pool has been built: a kind without one never builds it.
    bool Built() const { return _line != nullptr; }
    // Whether a point of the view lies between the separator line and the pool's bottom.
    bool Contains(platform::Point viewPoint) const { return _area.contains(viewPoint); }

    // The tiles in wrapping rows from (left, top), 10 × ratio apart, each row as tall as its
    // tallest tile and half a margin below the one before, a tile wider than the whole width drawn
    // smaller to fit it; returns the y after the tiles.
    static int LayoutRows(const std::vector<Tile>& tiles, double left, double right, int top, double ratio,
                          double margeV);
    // The red vertical marker of an insertion place, 3 × ratio thick and height high, hidden.
    static std::shared_ptr<platform::Node> MakeMarker(double ratio, double height);
    // The nodes' bounding boxes on the stage, in order, for the hit tests of a drag.
    template <class N>
    static std::vector<platform::Rect> StageBoxes(const std::vector<std::shared_ptr<N>>& nodes) {
        std::vector<platform::Rect> boxes;
        boxes.reserve(nodes.size());
        for (const auto& n : nodes)
            boxes.push_back(n->getBounds(nullptr));
        return boxes;
    }

  private:
    std::shared_ptr<platform::Node> _line;
    // From the separator line to the bottom of the pool, the stage wide, in the view's units.
    platform::Rect _area;
};
