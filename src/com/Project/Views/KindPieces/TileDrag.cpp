#include "com/Project/Views/KindPieces/TileDrag.h"

#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/Project/Views/ClassActivite/ExerciseHost.h"
#include "com/Project/Views/KindPieces/TilePool.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TouchTargets.h"

#include <algorithm>

TileDrag::TileDrag(BaseView& view, Hooks hooks, Style style)
    : _view(view), _hooks(std::move(hooks)), _style(style),
      _choice(view, [&view] { return view.TapSlop(); },
              {.choosesInstead = [this](const Tile& t) { return _hooks.placeOf(t).area == kPool; },
               .isPlace = [this](platform::Point p) { return _hooks.targetAt(p).has_value(); },
               .place = [this](const Tile& t, platform::Point p) { PlaceAt(t, p); },
               .busy = [this] { return moving(); },
               .show =
                   [](const Tile& t, bool on) {
                       t->selected(on);
                       // A chosen tile is drawn above the others.
                       if (platform::Node* parent = t->parent(); on && parent) parent->addChild(t);
                   }}) {}

std::vector<TileDrag::Tile> TileDrag::MakeTiles(const std::vector<std::string>& texts,
                                                const platform::TextFormat& format) {
    std::vector<Tile> tiles;
    for (const std::string& text : texts) {
        tiles.push_back(MakeTile(text, format));
        _view.addChild(tiles.back());
    }
    return tiles;
}

TileDrag::Tile TileDrag::MakeTile(const std::string& text, const platform::TextFormat& format) {
    auto tile = std::make_shared<ViewEtiqInsertInSentence>(text, format, true);
    tile->setName("etiquette");
    tile->Active();
    tile->setScale(_view.GetRatio());
    std::weak_ptr<ViewEtiqInsertInSentence> weak = tile;
    _signals.push_back(
        tile->listen(ViewEtiqInsertInSentence::EVENT_STARTDRAG, [this, weak](platform::Event&) {
            if (auto t = weak.lock()) Start(t);
        }));
    _signals.push_back(
        tile->listen(ViewEtiqInsertInSentence::EVENT_STOPDRAG, [this](platform::Event&) { Stop(true); }));
    _signals.push_back(
        tile->listen(platform::events::POINTER_CANCEL, [this](platform::Event&) { Stop(false); }));
    return tile;
}

void TileDrag::AddMarker(double height) {
    _marker = TilePool::MakeMarker(_view.GetRatio(), height);
    _view.addChild(_marker);
}

void TileDrag::Start(const Tile& tile) {
    if (_tile) return;
    // The finger moves the tile, never the content.
    if (_view.host()) _view.host()->LockScroll();
    _origin = _hooks.placeOf(tile);
    _hooks.takeOut(tile);
    _tile = tile;
    _target.reset();
    platform::Stage* stage = _view.stage();
    if (stage) _travel.Start(stage->pointerPosition());
    if (_marker) _view.addChild(_marker);
    _view.addChild(tile); // on top, on the same stage: the press goes on
    if (_style.follow && stage) stage->startDrag(tile, _style.centred);
    _moves = _view.listenStage(platform::events::MOUSE_MOVE, [this](platform::Event& e) {
        _travel.Move({e.stageX, e.stageY});
        Follow({e.stageX, e.stageY});
    });
    _view.Relayout();
}

void TileDrag::Follow(platform::Point p) {
    std::optional<Target> target = _hooks.targetAt(p);
    _target = target ? std::optional<Place>(target->place) : std::nullopt;
    if (!_marker) return;
    _marker->setVisible(false);
    if (!target || !target->marker) return;
    const platform::Point at = _view.globalToLocal(*target->marker);
    _marker->setPosition(at.x, at.y);
    _marker->setVisible(true);
}

std::optional<platform::Point> TileDrag::TapAt() const {
    if (!_tile || !_tile->stage()) return std::nullopt;
    const platform::Point lift = _tile->stage()->pointerPosition();
    // Within a finger's width of the tile: the press that reached it may have been beside it, and
    // the row may have closed up under the finger since.
    const platform::Rect reach =
        platform::TouchTargets::grown(_tile->getBounds(nullptr), platform::TouchTargets::reachOf(*_tile));
    if (!_travel.Tap(lift, _view.TapSlop()) || !reach.contains(lift)) return std::nullopt;
    return lift;
}

void TileDrag::Stop(bool lifted) {
    if (!_tile) return;
    if (_marker) _marker->setVisible(false);
    const std::optional<platform::Point> tap = lifted ? TapAt() : std::nullopt;
    Tile tile = Release();
    tile->setAlpha(1);
    if (!lifted || tap) {
        // Back where it stood: a tap only chooses, and a cancelled gesture changes nothing.
        _hooks.land(tile, _origin);
    } else {
        // A drag never chooses, and lets go of the tile chosen before.
        _choice.Clear();
        _hooks.land(tile, _target.value_or(Place{}));
    }
    _target.reset();
    _view.Relayout();
    if (_view.host()) _view.host()->UnLockScroll();
    if (tap) _choice.TileTapped(tile, *tap);
}

void TileDrag::Relocate(const Tile& tile, const Place& place) {
    _hooks.takeOut(tile);
    // A tile taken out of a drop area is still its child: the view takes it back first.
    _view.addChild(tile);
    _hooks.land(tile, place);
}

void TileDrag::PlaceAt(const Tile& tile, platform::Point p) {
    const std::optional<Target> target = _hooks.targetAt(p);
    if (!target) return;
    Place place = target->place;
    // The tile is still in the sentence: a place after it moves one back once it is taken out.
    if (const Place from = _hooks.placeOf(tile); place.area == from.area && place.index > from.index)
        --place.index;
    Relocate(tile, place);
    _view.Relayout();
}

void TileDrag::Move(const Tile& tile, const Place& place) {
    _choice.Clear();
    Relocate(tile, place);
    _view.Relayout();
}

void TileDrag::Settle() {
    Stop(false);
    _choice.Clear();
}

TileDrag::Tile TileDrag::Release() {
    Tile tile = std::move(_tile);
    _tile.reset();
    _moves = {};
    if (tile && tile->stage() && tile->stage()->dragged() == tile) tile->stage()->stopDrag();
    return tile;
}

void TileDrag::Clear() {
    _choice.Clear();
    Release();
    _signals.clear();
    _marker.reset();
    _target.reset();
}

void TileDrag::InsertAt(std::vector<Tile>& list, const Tile& tile, int index) {
    const auto at = index < 0 ? std::ssize(list) : std::min<std::ptrdiff_t>(index, std::ssize(list));
    list.insert(list.begin() + at, tile);
}
