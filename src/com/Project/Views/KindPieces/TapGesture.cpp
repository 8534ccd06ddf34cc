#include "com/Project/Views/KindPieces/TapGesture.h"

#include "platform/scene/Events.h"

#include <algorithm>
#include <cmath>

namespace {
double distance(platform::Point a, platform::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

void FingerTravel::Start(platform::Point p) {
    _from = p;
    _farthest = 0;
}

void FingerTravel::Move(platform::Point p) {
    _farthest = std::max(_farthest, distance(_from, p));
}

bool FingerTravel::Tap(platform::Point lift, double slop) const {
    return std::max(_farthest, distance(_from, lift)) < slop;
}

void StageTaps::Listen(platform::Node& view, double slop, std::function<bool()> taken,
                       std::function<void(platform::Point, bool onView)> onTap) {
    using namespace platform;
    Stop();
    // The stage hears a press last, after the control under the finger: `taken` already knows
    // whether that control began a gesture of its own.
    _down = view.listenStage(events::MOUSE_DOWN, [this, &view, taken = std::move(taken)](Event& e) {
        _pending = !taken();
        _onView = view.contains(e.target);
        _travel.Start({e.stageX, e.stageY});
    });
    _move = view.listenStage(events::MOUSE_MOVE, [this](Event& e) { _travel.Move({e.stageX, e.stageY}); });
    _cancel = view.listenStage(events::POINTER_CANCEL, [this](Event&) { _pending = false; });
    _up = view.listenStage(events::MOUSE_UP, [this, slop, onTap = std::move(onTap)](Event& e) {
        // Only a press heard since listening counts: the lift that made the view listen does not.
        const bool tap = _pending && _travel.Tap({e.stageX, e.stageY}, slop);
        _pending = false;
        if (tap) onTap({e.stageX, e.stageY}, _onView);
    });
}

void StageTaps::Stop() {
    _down = {};
    _move = {};
    _up = {};
    _cancel = {};
    _pending = false;
}
