#include "com/Project/Views/ClassActivite/TileSelection.h"

#include "com/Project/Views/ClassActivite/BaseView.h"

void TileSelection::TileTapped(const TileDrag::Tile& tile, platform::Point lift) {
    if (!_chosen) return Choose(tile);
    if (_chosen == tile) return Clear();
    if (_hooks.inPool(tile)) return Choose(tile);
    Put(lift);
}

void TileSelection::Choose(const TileDrag::Tile& tile) {
    if (_chosen) _chosen->selected(false);
    _chosen = tile;
    tile->selected(true);
    if (platform::Node* parent = tile->parent()) parent->addChild(tile); // above the others
    if (_taps.listening()) return;
    _taps.Listen(_view, _view.TapSlop(), _hooks.busy, [this](platform::Point p) {
        if (!_chosen) return;
        if (_hooks.isPlace(p))
            Put(p);
        else
            Clear();
    });
}

void TileSelection::Put(platform::Point at) {
    TileDrag::Tile tile = _chosen;
    Clear();
    _hooks.place(tile, at);
}

void TileSelection::Clear() {
    _taps.Stop();
    if (!_chosen) return;
    _chosen->selected(false);
    _chosen.reset();
}
