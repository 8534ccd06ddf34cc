#pragma once

#include "com/Project/Views/KindPieces/TapGesture.h"
#include "platform/scene/Geom.h"
#include "platform/scene/Node.h"

#include <functional>
#include <utility>

// Tap-to-choose for the kinds played with taps as well as with drags: the single-pointer way to
// do what a drag does. The view reports the taps on its own items (after it put the tapped item
// back where it stood); this piece listens to the other taps on the stage while an item is chosen.
//
//   state          event                                     result
//   none           tap on an item T                          T chosen
//   T chosen       tap on T                                  none
//   T chosen       tap on an item U that choosesInstead      U chosen
//   T chosen       tap on another item, or on a place of     T put there as a drop at that
//                  the view (isPlace)                        point would; none
//   T chosen       tap anywhere else, a bar above the view   none
//                  included
//   any            a drag of any item                        none; the drop as ever
//   any            validation, the next question             none
template <class Item> class TileSelection {
  public:
    struct Hooks {
        // A tap on this item chooses it instead of putting the chosen one.
        std::function<bool(const Item&)> choosesInstead;
        // A tap at this stage point, on the view, puts the chosen item.
        std::function<bool(platform::Point)> isPlace;
        // Puts the item as a drop at this stage point would, and lays the view out.
        std::function<void(const Item&, platform::Point)> place;
        // An item of the view is being pressed or dragged: the press is its own.
        std::function<bool()> busy;
        // Shows the item chosen, or no longer.
        std::function<void(const Item&, bool)> show;
    };

    TileSelection(platform::Node& view, std::function<double()> slop, Hooks hooks)
        : _view(view), _slop(std::move(slop)), _hooks(std::move(hooks)) {}

    const Item& chosen() const { return _chosen; }
    // A tap on one of the view's items, lifted at a stage point.
    void TileTapped(const Item& item, platform::Point lift) {
        if (!_chosen) return Choose(item);
        if (_chosen == item) return Clear();
        if (_hooks.choosesInstead(item)) return Choose(item);
        Put(lift);
    }
    // Nothing chosen any more.
    void Clear() {
        _taps.Stop();
        if (!_chosen) return;
        Item was = std::move(_chosen);
        _chosen = {};
        _hooks.show(was, false);
    }

  private:
    void Choose(const Item& item) {
        if (_chosen) _hooks.show(_chosen, false);
        _chosen = item;
        _hooks.show(item, true);
        if (_taps.listening()) return;
        _taps.Listen(_view, _slop(), _hooks.busy, [this](platform::Point p, bool onView) {
            if (!_chosen) return;
            // A tap on what stands over the view (its bars) is not a place in it, even where the
            // view's content scrolled under it.
            if (onView && _hooks.isPlace(p))
                Put(p);
            else
                Clear();
        });
    }
    void Put(platform::Point at) {
        Item item = _chosen;
        Clear();
        _hooks.place(item, at);
    }

    platform::Node& _view;
    std::function<double()> _slop;
    Hooks _hooks;
    Item _chosen;
    StageTaps _taps;
};
