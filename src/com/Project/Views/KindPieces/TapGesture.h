#pragma once

#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Geom.h"
#include "platform/scene/Node.h"

#include <functional>

// A tap, for the kinds that can be played with taps as well as with drags: a press and a lift
// with the finger never further than the slop from where it pressed. Anything more is a drag.
namespace TapGesture {

// The slop, in the exercise's units: the kinds multiply it by their ratio, so that it is about
// the same length on every screen.
inline constexpr double kTapSlop = 10;

} // namespace TapGesture

// How far the finger has gone during one gesture, from the point where it pressed.
class FingerTravel {
  public:
    void Start(platform::Point p);
    void Move(platform::Point p);
    // Whether the finger has gone at least the slop away at some point.
    bool Beyond(double slop) const { return _farthest >= slop; }
    // A tap: lifted at p, never the slop away.
    bool Tap(platform::Point lift, double slop) const;

  private:
    platform::Point _from;
    double _farthest = 0;
};

// The taps on the stage that none of a view's controls took: while it listens, a press that
// `taken` says a control of the view is handling is left to that control, and any other press
// lifted as a tap calls onTap with the stage point of the lift and whether the press was on the
// view (and not on what stands over it, such as a bar).
class StageTaps {
  public:
    void Listen(platform::Node& view, double slop, std::function<bool()> taken,
                std::function<void(platform::Point, bool onView)> onTap);
    void Stop();
    bool listening() const { return _down.active(); }

  private:
    FingerTravel _travel;
    bool _pending = false;
    bool _onView = false;
    platform::Subscription _down, _move, _up, _cancel;
};
