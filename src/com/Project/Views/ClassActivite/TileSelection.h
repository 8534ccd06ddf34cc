#pragma once

#include "com/Project/Views/ClassActivite/TapGesture.h"
#include "com/Project/Views/ClassActivite/TileDrag.h"

#include <functional>

class BaseView;

// Tap-to-place for the kinds that move word tiles: the single-pointer way to do what a drag
// does. A tap is told from a drag by TapGesture::kTapSlop × the ratio. The view reports the taps
// on its tiles (after it put the tapped tile back where it stood) and its drags; this piece
// listens to the other taps on the stage while a tile is chosen.
//
//   state          event                                     result
//   none           tap on a tile T                           T chosen
//   T chosen       tap on T                                  none
//   T chosen       tap on a pool tile U                      U chosen
//   T chosen       tap on a place (a unit of the sentence,   T put there as a drop at that
//                  a drop area, the pool's free space)       point would; none
//   T chosen       tap anywhere else                         none
//   any            a drag of any tile                        none; the drop as ever
//   any            validation, the next question             none
//
// A chosen tile stays where it is, drawn above the others, in the selected look.
class TileSelection {
  public:
    struct Hooks {
        // The tile is one of the pool: a tap on it chooses it instead of putting the chosen one.
        std::function<bool(const TileDrag::Tile&)> inPool;
        // A tap at this stage point puts the chosen tile.
        std::function<bool(platform::Point)> isPlace;
        // Puts the tile as a drop at this stage point would, and lays the view out.
        std::function<void(const TileDrag::Tile&, platform::Point)> place;
        // A tile of the view is being pressed or dragged: the press is its own.
        std::function<bool()> busy;
    };

    TileSelection(BaseView& view, Hooks hooks) : _view(view), _hooks(std::move(hooks)) {}

    const TileDrag::Tile& chosen() const { return _chosen; }
    // A tap on one of the view's tiles, lifted at a stage point.
    void TileTapped(const TileDrag::Tile& tile, platform::Point lift);
    // Nothing chosen any more.
    void Clear();

  private:
    void Choose(const TileDrag::Tile& tile);
    void Put(platform::Point at);

    BaseView& _view;
    Hooks _hooks;
    TileDrag::Tile _chosen;
    StageTaps _taps;
};
