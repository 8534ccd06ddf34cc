#pragma once

#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Geom.h"
#include "platform/scene/Node.h"
#include "platform/scene/Timer.h"

#include <memory>

// The two thin bars that a scroll controller shows over its container while the finger moves
// the content, and their fading out once the movement is over. The bars are plain drawing nodes
// added on top of the container; they never take the finger, so that the controls of the content
// under them stay reachable.
class ScrollBars {
  public:
    // Where the window stands, as the controller sees it at one step.
    struct Layout {
        platform::Rect viewport;      // in the container's coordinates
        platform::Rect content;       // the content rectangle C, in content units
        platform::Point window;       // the window's width and height W
        platform::Point relative;     // the relative positions, unclamped
        bool verticalVisible = false; // whether each bar is wanted at all
        bool horizontalVisible = false;
        double scaleX = 1; // the content's scale, which the bars take on
        double scaleY = 1;
    };

    // Creates both bars, fully transparent; they join the container at the first update.
    explicit ScrollBars(const platform::NodePtr& container);
    ~ScrollBars();
    ScrollBars(const ScrollBars&) = delete;
    ScrollBars& operator=(const ScrollBars&) = delete;

    // Puts the bars on the container if they are not there yet, then sizes and places them.
    void update(const Layout& layout);
    // Full opacity at once; a waiting or running fade is cancelled.
    void show();
    // Waits for the fade-out delay, then takes 0.2 of opacity off each bar at every frame tick.
    void startFadeOut();
    // Keeps the bars at their opacity (the controller is locked).
    void cancelFade();
    // Takes the bars off the container; a fade under way is no longer heeded.
    void remove();

    const platform::NodePtr& vertical() const { return vertical_; }
    const platform::NodePtr& horizontal() const { return horizontal_; }

  private:
    void fadeStep();

    std::weak_ptr<platform::Node> container_;
    platform::NodePtr vertical_;
    platform::NodePtr horizontal_;
    std::unique_ptr<platform::Timer> fadeOutTimer_;
    platform::Subscription fadeOutTimerListener_;
    platform::Subscription fadeTicks_;
};
