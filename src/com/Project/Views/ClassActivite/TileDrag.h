#pragma once

#include "com/Project/Outils/ViewEtiqInsertInSentence.h"
#include "com/Project/Views/ClassActivite/TapGesture.h"
#include "platform/EventDispatcher.h"
#include "platform/Geom.h"
#include "platform/Node.h"
#include "platform/TextFormat.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the kinds that move word tiles share: the tile moved in the current gesture, the tracking
// of the finger until the lift, the rows of a pool of tiles, the separator line above the pool
// and the insertion marker.
class TileDrag {
  public:
    using Tile = std::shared_ptr<ViewEtiqInsertInSentence>;

    // Starts moving a tile: it goes on top of the view's children (it keeps its press) and, if
    // asked, follows the finger (centred under it, or keeping where it was grabbed). Every move
    // of the finger on the stage goes to onMove, with the finger's stage position.
    void Begin(platform::Node& view, const Tile& tile, bool follow, bool lockCenter,
               std::function<void(platform::Point)> onMove);
    // Ends the gesture (the tile no longer follows, moves are no longer tracked) and gives the
    // tile back; nullptr when nothing was moving.
    Tile End();
    // Where the finger lifts, when the gesture under way is a tap: the finger, now over the
    // tile or within a finger's width of it, never went the slop away from where it pressed.
    // Asked before End(), at the lift.
    std::optional<platform::Point> TapAt(double slop) const;
    const Tile& tile() const { return _tile; }
    // A new tile, scaled and active: its press calls onStart with it, its lift onStop(true), a
    // cancelled gesture (the screen turning) onStop(false), which puts it back.
    Tile MakeTile(const std::string& text, const platform::TextFormat& format, double ratio,
                  std::function<void(const Tile&)> onStart, std::function<void(bool)> onStop);
    // Forgets the tiles' signals and ends any gesture.
    void Clear();
    bool moving() const { return _tile != nullptr; }

    // The red vertical marker of an insertion place, 3 × ratio thick and height high, hidden.
    static std::shared_ptr<platform::Node> MakeMarker(double ratio, double height);
    // The line above the pool: 2 × ratio thick, from its origin to margeH / 2 before the right
    // edge of the stage (the line stands at x = margeH / 2).
    static void DrawSeparator(platform::Node& line, double ratio, double stageWidth, double margeH);
    static std::shared_ptr<platform::Node> MakeSeparator(double margeH);
    // Below a row of the sentence at top: the separator line there, and the pool one margin
    // lower; returns the y after the pool.
    static int LayoutUnderRow(platform::Node& line, const std::vector<Tile>& pool, double left, double right,
                              int top, double ratio, double margeV, double stageWidth, double margeH);
    // The pool's tiles in wrapping rows from (left, top), 10 × ratio apart, each row as tall as
    // its tallest tile and half a margin below the one before, a tile wider than the whole width
    // drawn smaller to fit it; returns the y after the pool.
    static int LayoutPool(const std::vector<Tile>& tiles, double left, double right, int top, double ratio,
                          double margeV);
    // A place in the row read with the tile still in it, as the place in the row once the tile is
    // taken out.
    static int IndexWithout(const std::vector<Tile>& row, const Tile& tile, int index);
    // The tiles' bounding boxes on the stage, in order, for the hit tests of a drag.
    static std::vector<platform::Rect> StageBoxes(const std::vector<Tile>& tiles);

  private:
    Tile _tile;
    FingerTravel _travel;
    platform::Subscription _moves;
    std::vector<platform::Subscription> _signals;
};
