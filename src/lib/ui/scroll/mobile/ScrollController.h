#pragma once

#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Geom.h"
#include "platform/scene/Node.h"

#include <cstdint>
#include <memory>
#include <optional>

class ScrollBars;

// Lets the finger move a piece of content that is larger than the space it is shown in. The
// content follows the finger, glides on after a flick and slows down by friction, gives only half
// the finger's movement when pulled past an edge, springs back to the edge when let go there, and
// shows thin scroll bars while the finger moves it. The owner hears about every finger move and
// every lift, so that it can switch its controls off during a scroll gesture.
//
// The content shows itself through its scroll window: a rectangle in the content's own units
// whose top-left is the scroll position p and whose size W is the viewport in content units.
// The container receives the finger and holds the bars; the viewport is a rectangle of it.
//
// States and what moves the controller between them:
//
//   state        | event                               | what happens                     | next
//   -------------+-------------------------------------+----------------------------------+-----------
//   detached     | addScrollControll (valid)           | window at C's top-left, bars,    | idle
//                |                                     | listens for presses              |
//   idle         | press on the container              | notes the press, listens for     | finger down
//                |                                     | moves, out, lift and frame ticks |
//   finger down  | move                                | move pending, "ScrollMove"       | finger down
//   finger down  | frame tick                          | finger step                      | finger down
//   finger down  | lift, or out beyond the container   | stops listening for moves, out   | gliding
//                |                                     | and lift, "ScrollStop"           |
//   gliding      | frame tick                          | free step (friction, spring)     | gliding
//   gliding      | at rest inside the content          | frame ticks stop, bars fade      | idle
//   gliding      | press on the container              | the glide stops; the content's   | finger down
//                |                                     | controls get nothing             |
//   idle/gliding | scrollTo animated, paging at a lift | animated steps to the target     | animating
//   animating    | target or edge reached              | stop                             | idle
//   any attached | UnActiveScroll                      | deaf to the finger, frozen       | locked
//   locked       | ActiveScroll                        | listens for presses again        | idle
//   any          | removeScrollControll                | window and bars removed          | detached
class ScrollController : public platform::EventDispatcher {
  public:
    // Events, with their names.
    static constexpr const char* SCROLL_MOUSE_MOVE = "ScrollMove";
    static constexpr const char* SCROLL_STOP = "ScrollStop";
    static constexpr const char* SCROLL_POSITION_CHANGE = "ScrollPositionChange";
    static constexpr const char* PAGE_CHANGE = "PageChange";

    // Tuning. Lengths are in content units, times in milliseconds, speeds in units per ms.
    static constexpr double SCROLLING_MIN_AMPLITUDE = 1;
    static constexpr double SCROLLING_MIN_SPEED = 0.01;
    static constexpr double SCROLLING_MAX_SPEED = 4;
    static constexpr double FREE_SCROLLING_FRICTION_COEF = 0.0015;
    static constexpr double BOUNCING_FRICTION_COEF = 3;
    static constexpr double BOUNCING_SPRING_RATE = 0.03;
    static constexpr double BOUNCING_FINGER_SLOW_DOWN_COEF = 0.5;
    static constexpr double FORCED_ANIMATED_SCROLLING_MIN_DURATION = 150;
    static constexpr double FORCED_ANIMATED_SCROLLING_MAX_SPEED = 8;
    static constexpr double SCROLLBAR_THICKNESS = 10;
    static constexpr double SCROLLBAR_MIN_LENGTH_WHEN_FREE = 100;
    static constexpr double SCROLLBAR_MIN_LENGTH_WHEN_BOUNCING = 10;
    static constexpr double SCROLLBAR_CORNER_RADIUS = 10;
    static constexpr double SCROLLBAR_SIDE_MARGIN = 2;
    static constexpr std::uint32_t SCROLLBAR_COLOR = 0x000000;
    static constexpr double SCROLLBAR_ALPHA = 0.5;
    static constexpr double SCROLLBAR_FADEOUT_DELAY = 250;

    // Settings.
    bool verticalScrollingEnabled = true;
    bool horizontalScrollingEnabled = true;
    bool displayVerticalScrollbar = true;
    bool displayHorizontalScrollbar = true;
    bool pagingEnabled = false;
    platform::Point currentPage{0, 0};

    ScrollController();
    ~ScrollController() override;

    // Attaching and detaching. A refused attachment only traces why.
    void addScrollControll(const platform::NodePtr& content, const platform::NodePtr& container,
                           std::optional<platform::Rect> containerViewport = std::nullopt,
                           std::optional<platform::Rect> contentRect = std::nullopt, double scaleRatio = 1);
    void removeScrollControll();

    // How far one step of the wheel moves the content, in content units.
    static constexpr double WHEEL_STEP = 120;

    // The lock: deaf to the finger and frozen where it is, until unlocked.
    void UnActiveScroll();
    void ActiveScroll();
    // Ignores new presses while a movement under way goes on.
    void pauseScrolling();
    void resumeScrolling();

    // Scrolling on request.
    void scrollTo(platform::Point target, bool animated = false);
    void scrollToOrigin(bool animated = false);
    void scrollToTop(bool animated = false);
    void scrollToBottom(bool animated = false);
    void scrollToLeft(bool animated = false);
    void scrollToRight(bool animated = false);
    void scrollToPage(int index, bool animated = true);
    void setCurrentPage(std::optional<platform::Point> page, bool animated = true);

    // The content rectangle C: the explicit one, or the measured bounds of the content.
    void setContentRect(std::optional<platform::Rect> rect, bool animated = false);
    platform::Rect contentRect() const;
    platform::Rect contentBounds() const;
    // The viewport, in the container's coordinates; none means the container's own bounds.
    platform::Rect containerViewport() const;
    // The window goes back to the content's top, or with keepPosition stays where it is as far
    // as the content lets it (a window that grows past the content's end moves back up).
    void setContainerViewport(std::optional<platform::Rect> viewport, bool keepPosition = false);

    // The scroll position p, or (0, 0) when the content has no window.
    platform::Point scrollPosition() const;
    // Brings a node of the content into the window, whole (the keyboard's ring came to it, or
    // something now covers the window's bottom); nothing while a finger is on the content.
    void bringIntoView(const platform::Node* node);
    // Moves the window, as little as it must and within the content, so that an area of the
    // content (in its own units) stands in it above the bottom `inset` of the window; an area
    // taller than that room shows its top. Gliding there when animated; nothing while a finger is
    // on the content.
    void reveal(const platform::Rect& area, double inset = 0, bool animated = false);
    bool touchingScreen() const { return _motion.touchingScreen; }
    platform::Point speed() const { return _motion.speed; }
    bool movementStopped() const { return _motion.movementStopped; }

  private:
    // Everything that describes the movement under way. Detaching starts it afresh from one
    // place, so that no stale speed or finger position survives into the next attachment.
    struct Motion {
        bool touchingScreen = false;
        bool pendingTouch = false;
        double timeOfLastFrame = 0;
        double timeOfLastMouseDown = 0;
        bool forcedAnimatedScrolling = false;
        bool scrollingLockedForPaging = false;
        bool movementStopped = true;
        // The finger went down on moving content: that press stopped the movement and belongs
        // to the container until it is lifted, even once the content has come to rest.
        bool pressStoppedMotion = false;
        platform::Point previousFingerPosition;
        platform::Point currentFingerPosition;
        platform::Point speed;
        // The scroll positions one step back ("t-1") and two steps back ("t-2").
        struct {
            platform::Point t1;
            platform::Point t2;
        } previousScrollPositions;
        platform::Point forcedAnimatedScrollingSpeed;
        platform::Point forcedAnimatedScrollingTarget;
    };

    // The millisecond clock in whole milliseconds; read only where the finger or the owner
    // starts something, and once per frame tick.
    static double now();

    platform::NodePtr content() const { return _content.lock(); }
    platform::NodePtr container() const { return _container.lock(); }
    platform::Point windowSize() const;
    void onWheel(double steps);
    // Moves straight to a position, stopping any glide.
    void jumpTo(platform::Point target);
    platform::Point relativePosition() const;
    bool withinContentArea() const;
    bool hasScrollWindow() const;

    void listenForPresses();
    void stopListeningToTheFinger();
    void startFrameTicks();

    void onMouseDown(const platform::Event& e);
    void onMouseMove(const platform::Event& e);
    void onMouseOut(const platform::Event& e);
    void onMouseUp();
    void onEnterFrame();

    void fingerStep(double dt);
    void freeStep(double dt);
    void animatedStep(double dt);
    void moveContentFromDelta(platform::Point delta, double dt,
                              platform::Point limit = {SCROLLING_MAX_SPEED, SCROLLING_MAX_SPEED},
                              bool stop = false);
    void stopMovement();
    void handlePaging();
    void moveScrollWindowTo(platform::Point topLeft);
    void updateScrollBars();
    // Sends an event; false when a listener destroyed or detached the controller meanwhile.
    bool emit(const char* type);

    bool _attached = false;
    std::weak_ptr<platform::Node> _content;
    std::weak_ptr<platform::Node> _container;
    mutable std::optional<platform::Rect> _containerViewport;
    std::optional<platform::Rect> _contentRect;
    mutable std::optional<platform::Rect> _cachedContentBounds;
    double _scaleRatio = 1;
    std::unique_ptr<ScrollBars> _bars;
    Motion _motion;

    platform::Subscription _mouseDown;
    platform::Subscription _wheel;
    platform::Subscription _ringFocus;
    platform::Subscription _mouseMove;
    platform::Subscription _mouseOut;
    platform::Subscription _mouseUp;
    platform::Subscription _releaseOutside;
    platform::Subscription _pointerCancel;
    platform::Subscription _frameTicks;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
