#include "lib/ui/scroll/mobile/ScrollController.h"

#include "lib/ui/scroll/mobile/ScrollAxis.h"
#include "lib/ui/scroll/mobile/ScrollBars.h"

#include "platform/scene/Events.h"
#include "platform/scene/Loop.h"
#include "platform/system/Trace.h"

#include <algorithm>
#include <cmath>

using platform::Event;
using platform::NodePtr;
using platform::Point;
using platform::Rect;
namespace ev = platform::events;

namespace {

// Listens through the subscription unless it already listens, so that starting twice never calls
// the handler twice.
void listenOnce(platform::Subscription& s, const platform::NodePtr& node, const char* type,
                platform::Listener fn) {
    if (!s.active() && node) s = node->listen(type, std::move(fn));
}

Rect truncated(const Rect& r) {
    return {std::trunc(r.x), std::trunc(r.y), std::trunc(r.w), std::trunc(r.h)};
}

ScrollAxis xAxis(const Rect& c, Point w) {
    return {c.x, c.w, w.x};
}
ScrollAxis yAxis(const Rect& c, Point w) {
    return {c.y, c.h, w.y};
}

} // namespace

ScrollController::ScrollController() = default;

// The flag is cleared for methods still on the call stack when a listener destroys the controller:
// they hold their own copy of _alive and return without touching a member.
ScrollController::~ScrollController() {
    removeScrollControll();
    *_alive = false;
}

// Whole milliseconds, so two calls close together can return the same time. onEnterFrame() then
// sees a dt of 0 and skips the step, and onMouseUp() compares with >= for the same reason.
double ScrollController::now() {
    return std::floor(platform::Loop::instance().now());
}

// --- attaching ---

void ScrollController::addScrollControll(const NodePtr& content, const NodePtr& container,
                                         std::optional<Rect> containerViewport,
                                         std::optional<Rect> contentRect, double scaleRatio) {
    if (scaleRatio > 0) _scaleRatio = scaleRatio;
    if (_attached) {
        platform::Trace::line("ScrollController Error - This controller is already in use.");
        return;
    }
    if (!content || !container) {
        platform::Trace::line("ScrollController Error - content and container can't be null.");
        return;
    }
    _content = content;
    _container = container;
    _attached = true;
    _cachedContentBounds.reset();
    // No scroll window has been set up by this class at this point; setContainerViewport() creates
    // it from the content rectangle, so the rectangle has to be settled first. The bars come after
    // both because their layout is computed from the window and the rectangle.
    setContentRect(contentRect, false);
    setContainerViewport(containerViewport);
    _bars = std::make_unique<ScrollBars>(container);
    updateScrollBars();
    listenForPresses();
}

void ScrollController::removeScrollControll() {
    // The window has to come off while the content can still be reached, before _content is reset
    // below. Likewise the container gets its mouseChildren back here, since a detach in the middle
    // of a movement would otherwise leave its controls dead.
    if (auto c = content()) c->setScrollWindow(std::nullopt);
    _mouseDown.reset();
    _wheel.reset();
    _ringFocus.reset();
    stopListeningToTheFinger();
    _frameTicks.reset();
    if (auto k = container()) k->setMouseChildren(true);
    if (_bars) _bars->remove();
    _bars.reset();
    _attached = false;
    _content.reset();
    _container.reset();
    _containerViewport.reset();
    _contentRect.reset();
    _cachedContentBounds.reset();
    _motion = Motion{};
}

// --- lock and pause ---

void ScrollController::UnActiveScroll() {
    if (!_attached) return;
    _mouseDown.reset();
    _wheel.reset();
    _ringFocus.reset();
    stopListeningToTheFinger();
    _frameTicks.reset();
    // The finger is no longer followed, so the gesture it was making is forgotten; the speed is
    // kept, so that the frozen movement goes on after the next press and lift. The content's
    // controls stay reachable while the controller ignores the finger.
    _motion.touchingScreen = false;
    _motion.pendingTouch = false;
    _motion.pressStoppedMotion = false;
    if (auto k = container()) k->setMouseChildren(true);
    // Locked, the bars keep their opacity, even in the middle of their fade.
    if (_bars) _bars->cancelFade();
}

void ScrollController::ActiveScroll() {
    if (!_attached) return;
    // Frame ticks are not restarted here: a movement frozen by UnActiveScroll() waits for the next
    // press or animated request to start them.
    listenForPresses();
    // Bars left showing by the lock fade as they would have after the content came to rest.
    if (_bars && _motion.speed.x == 0 && _motion.speed.y == 0) _bars->startFadeOut();
}

void ScrollController::pauseScrolling() {
    // Only new presses are shut out. A gesture already under way, the frame ticks, the wheel and
    // the ring focus carry on, unlike in UnActiveScroll().
    if (_attached) _mouseDown.reset();
}

void ScrollController::resumeScrolling() {
    if (_attached) listenForPresses();
}

void ScrollController::listenForPresses() {
    // Subscriptions that are still active are left alone, so this serves attaching, unlocking and
    // resuming alike and adds back just what is absent.
    listenOnce(_mouseDown, container(), ev::MOUSE_DOWN, [this](Event& e) { onMouseDown(e); });
    listenOnce(_wheel, container(), ev::MOUSE_WHEEL, [this](Event& e) { onWheel(e.delta); });
    listenOnce(_ringFocus, container(), ev::RING_FOCUS, [this](Event& e) { bringIntoView(e.target); });
}

namespace {

// Where hi is below lo (content shorter than the window), the value goes to lo.
double clampToRange(double v, double lo, double hi) {
    return std::max(lo, std::min(v, std::max(lo, hi)));
}

} // namespace

void ScrollController::jumpTo(Point target) {
    // A move that does not glide: any glide in progress stops, the bars show and fade.
    if (target.x == scrollPosition().x && target.y == scrollPosition().y) return;
    // Speed and forced flag are cleared before scrollTo(), which sets both remembered positions to
    // the target; together this leaves no motion for a later free step to continue.
    _motion.speed = {0, 0};
    _motion.forcedAnimatedScrolling = false;
    scrollTo(target);
    if (_bars) _bars->startFadeOut();
    emit(SCROLL_POSITION_CHANGE);
}

void ScrollController::bringIntoView(const platform::Node* node) {
    auto c = content();
    if (!_attached || !hasScrollWindow() || !node || !c || _motion.touchingScreen) return;
    if (node != c.get() && !c->contains(node)) return;
    // Bounds are taken in the content's own coordinates, the same units as the window's position,
    // so the two can be compared directly.
    const Rect b = node->getBounds(c.get());
    const Rect all = contentRect();
    const Point w = windowSize(), p = scrollPosition();
    Point target = p;
    if (verticalScrollingEnabled) {
        // Shown whole, with some room around it when it had to move.
        const double room = std::min(40.0, std::max(0.0, (w.y - b.h) / 2));
        if (b.y < p.y)
            target.y = b.y - room;
        else if (b.bottom() > p.y + w.y)
            target.y = b.bottom() - w.y + room;
        // With a window 300 high at 0 and a node from 280 to 340, room is min(40, 120) = 40 and
        // the target is 340 - 300 + 40 = 80, which puts the node at 200 to 260 in the window. The
        // clamp gives up that room near the ends of the content. A node taller than the window
        // gets a room of 0.
        target.y = clampToRange(target.y, all.y, all.bottom() - w.y);
    }
    jumpTo(target);
}

void ScrollController::reveal(const platform::Rect& area, double inset, bool animated) {
    if (!_attached || !hasScrollWindow() || _motion.touchingScreen || !verticalScrollingEnabled) return;
    const Rect all = contentRect();
    const Point w = windowSize(), p = scrollPosition();
    const double room = std::max(0.0, w.y - inset);
    Point target = p;
    // The bottom first, then the top, so that the top wins when the area is taller than the room.
    if (area.bottom() > p.y + room) target.y = area.bottom() - room;
    if (area.y < target.y) target.y = area.y;
    target.y = clampToRange(target.y, all.y, all.bottom() - w.y);
    if (target.y == p.y) return;
    if (animated)
        scrollTo(target, true);
    else
        jumpTo(target);
}

void ScrollController::onWheel(double steps) {
    // The wheel moves the content within its bounds, with no glide and no bounce, while no finger
    // is on it.
    if (!_attached || !hasScrollWindow() || _motion.touchingScreen || steps == 0) return;
    // Positive steps move the window towards the start of the content. The horizontal axis gets
    // the wheel only when the vertical one is disabled or has nothing to scroll. At an edge the
    // clamped target equals the present position, and jumpTo() then does nothing.
    const Rect c = contentRect();
    const Point w = windowSize(), p = scrollPosition();
    Point target = p;
    if (verticalScrollingEnabled && c.h > w.y)
        target.y = clampToRange(p.y - steps * WHEEL_STEP, c.y, c.bottom() - w.y);
    else if (horizontalScrollingEnabled && c.w > w.x)
        target.x = clampToRange(p.x - steps * WHEEL_STEP, c.x, c.right() - w.x);
    jumpTo(target);
}

void ScrollController::stopListeningToTheFinger() {
    _mouseMove.reset();
    _mouseOut.reset();
    _mouseUp.reset();
    _releaseOutside.reset();
    _pointerCancel.reset();
}

void ScrollController::startFrameTicks() {
    auto k = container();
    // A single subscription serves finger, glide and animation; it lasts until onEnterFrame()
    // finds the window at rest or the controller is locked or detached.
    if (k && !_frameTicks.active()) _frameTicks = k->onFrame([this](Event&) { onEnterFrame(); });
}

// --- content rectangle and viewport ---

void ScrollController::setContentRect(std::optional<Rect> rect, bool animated) {
    if (rect) {
        Rect r = truncated(*rect);
        Rect viewport = containerViewport();
        // The rectangle is kept at least as large as the viewport in content units: a viewport 400
        // wide with a ratio of 2 asks for a width of 200 or more.
        r.w = std::max(r.w, viewport.w / _scaleRatio);
        r.h = std::max(r.h, viewport.h / _scaleRatio);
        _contentRect = r;
    } else {
        _contentRect.reset();
    }
    _cachedContentBounds.reset();
    if (animated) {
        // The free steps bring the window back inside the new rectangle.
        _motion.timeOfLastFrame = now();
        startFrameTicks();
        return;
    }
    Rect c = contentRect();
    // Only the window's top left corner is tested. If it lies outside the new rectangle, the
    // window goes back to the rectangle's start.
    if (!c.contains(scrollPosition())) scrollTo({c.x, c.y});
}

Rect ScrollController::contentRect() const {
    // An explicit rectangle wins over the measured drawing. Measured bounds are cached, so content
    // that grows later is not noticed until setContentRect(), scrollToBottom() or a new attachment
    // drops the cache.
    return _contentRect ? *_contentRect : contentBounds();
}

Rect ScrollController::contentBounds() const {
    if (_cachedContentBounds) return *_cachedContentBounds;
    auto c = content();
    if (!c) return {};
    // A node reports its window as its extent; the whole drawing is measured without it.
    auto window = c->scrollWindow();
    if (window) c->setScrollWindow(std::nullopt);
    // Both corners are measured on the stage and converted back, which takes the scale out: a
    // drawing 600 wide on the stage at scale 2 counts as 300 content units.
    Rect drawn = c->getBounds(nullptr);
    Point a = c->globalToLocal({drawn.x, drawn.y});
    Point b = c->globalToLocal({drawn.right(), drawn.bottom()});
    if (window) c->setScrollWindow(window);
    _cachedContentBounds = Rect{0, 0, std::trunc(b.x - a.x), std::trunc(b.y - a.y)};
    return *_cachedContentBounds;
}

Rect ScrollController::containerViewport() const {
    if (!_containerViewport) {
        auto k = container();
        if (!k) return {};
        _containerViewport = truncated(k->getBounds(k.get()));
    }
    return *_containerViewport;
}

void ScrollController::setContainerViewport(std::optional<Rect> viewport, bool keepPosition) {
    // The old value is kept for the comparison below, because an empty argument makes
    // containerViewport() measure the container again.
    std::optional<Rect> before = _containerViewport;
    _containerViewport = viewport;
    Rect vp = containerViewport();
    if (_contentRect) {
        _contentRect->w = std::max(_contentRect->w, vp.w);
        _contentRect->h = std::max(_contentRect->h, vp.h);
    }
    auto c = content();
    auto k = container();
    if (!c || !k) return;
    // With an unchanged viewport the existing window stays as it is, so that a repeated call does
    // not send the user back to the start.
    if (c->scrollWindow() && before && *before == vp) return;
    Rect rect = contentRect();
    // Going from container to stage to content gives the window its size in content units: a
    // viewport 400 wide over content at scale 2 becomes a window of 200.
    Point a = c->globalToLocal(k->localToGlobal({vp.x, vp.y}));
    Point b = c->globalToLocal(k->localToGlobal({vp.right(), vp.bottom()}));
    const double w = std::trunc(b.x - a.x), h = std::trunc(b.y - a.y);
    Point at{rect.x, rect.y};
    if (keepPosition && c->scrollWindow()) {
        const Point p = scrollPosition();
        // A larger window can reach past the end from its old position, hence the clamp: in
        // content of 1000, a window at 700 that grows to 500 high moves back to 1000 - 500 = 500.
        at = {clampToRange(p.x, rect.x, rect.right() - w), clampToRange(p.y, rect.y, rect.bottom() - h)};
        _motion.speed = {0, 0};
    }
    c->setScrollWindow(Rect{at.x, at.y, w, h});
    if (keepPosition) updateScrollBars();
}

// --- where the window stands ---

bool ScrollController::hasScrollWindow() const {
    auto c = content();
    return c && c->scrollWindow();
}

Point ScrollController::scrollPosition() const {
    auto c = content();
    // Having no window also reads as 0, 0, so code that must tell the two cases apart asks
    // hasScrollWindow() first.
    if (!c || !c->scrollWindow()) return {0, 0};
    return {c->scrollWindow()->x, c->scrollWindow()->y};
}

Point ScrollController::windowSize() const {
    auto c = content();
    if (!c || !c->scrollWindow()) return {0, 0};
    return {c->scrollWindow()->w, c->scrollWindow()->h};
}

Point ScrollController::relativePosition() const {
    Rect c = contentRect();
    Point w = windowSize();
    Point p = scrollPosition();
    return {xAxis(c, w).relative(p.x), yAxis(c, w).relative(p.y)};
}

bool ScrollController::withinContentArea() const {
    // On an axis where the content fits in the window, only the exact start counts as inside; any
    // other offset is past an edge and gets pulled back by the free steps.
    Point rel = relativePosition();
    return !ScrollAxis::pastEdge(rel.x) && !ScrollAxis::pastEdge(rel.y);
}

void ScrollController::moveScrollWindowTo(Point topLeft) {
    auto c = content();
    if (!c || !c->scrollWindow()) return;
    // The position is not clamped, because a bounce needs the window past the edge. History and
    // bars are left to the caller.
    Rect w = *c->scrollWindow();
    c->setScrollWindow(Rect{topLeft.x, topLeft.y, w.w, w.h});
}

// --- scrolling on request ---

void ScrollController::scrollTo(Point target, bool animated) {
    if (!_attached) return;
    if (!animated) {
        if (!hasScrollWindow()) return;
        moveScrollWindowTo(target);
        // Equal positions one and two steps back mean zero velocity to freeStep(), so the window
        // stays where it was put instead of gliding on from the jump.
        _motion.previousScrollPositions.t1 = target;
        _motion.previousScrollPositions.t2 = target;
        updateScrollBars();
        return;
    }
    Point p = scrollPosition();
    // Each axis gets the speed that covers its distance in the minimum duration, so both arrive
    // together unless the maximum speed holds one back; a capped move simply takes longer.
    _motion.forcedAnimatedScrollingTarget = target;
    _motion.forcedAnimatedScrollingSpeed = {
        std::min(FORCED_ANIMATED_SCROLLING_MAX_SPEED,
                 std::abs(target.x - p.x) / FORCED_ANIMATED_SCROLLING_MIN_DURATION),
        std::min(FORCED_ANIMATED_SCROLLING_MAX_SPEED,
                 std::abs(target.y - p.y) / FORCED_ANIMATED_SCROLLING_MIN_DURATION)};
    _motion.forcedAnimatedScrolling = true;
    // The first step is then timed from this request and not from the last frame of some earlier
    // movement, which could make it one huge leap.
    _motion.timeOfLastFrame = now();
    startFrameTicks();
}

void ScrollController::scrollToOrigin(bool animated) {
    Rect c = contentRect();
    scrollTo({c.x, c.y}, animated);
}

void ScrollController::scrollToTop(bool animated) {
    scrollTo({scrollPosition().x, contentRect().y}, animated);
}

void ScrollController::scrollToBottom(bool animated) {
    // Content added since the last measurement moves the bottom, so the cached bounds are dropped
    // before the target is computed.
    _cachedContentBounds.reset();
    scrollTo({scrollPosition().x, contentRect().bottom() - windowSize().y}, animated);
}

void ScrollController::scrollToLeft(bool animated) {
    scrollTo({contentRect().x, scrollPosition().y}, animated);
}

void ScrollController::scrollToRight(bool animated) {
    scrollTo({contentRect().right() - windowSize().x, scrollPosition().y}, animated);
}

void ScrollController::scrollToPage(int index, bool animated) {
    // The index is used only when exactly one axis can scroll; with both or neither enabled, it
    // would not say which way to go and the call does nothing.
    double page = index;
    if (horizontalScrollingEnabled && !verticalScrollingEnabled)
        setCurrentPage(Point{page, currentPage.y}, animated);
    else if (verticalScrollingEnabled && !horizontalScrollingEnabled)
        setCurrentPage(Point{currentPage.x, page}, animated);
}

void ScrollController::setCurrentPage(std::optional<Point> page, bool animated) {
    if (!page || !_attached) return;
    if (page->x != currentPage.x || page->y != currentPage.y) {
        currentPage = *page;
        // The event goes out before the scroll and only for a page that differs. If its listener
        // detached or destroyed the controller, nothing below may run.
        if (!emit(PAGE_CHANGE)) return;
    }
    Rect c = contentRect();
    Point w = windowSize();
    // Pages count from 0 and are one window large: page 2 with a window 320 wide starts 640 after
    // the content's left edge.
    scrollTo({c.x + page->x * w.x, c.y + page->y * w.y}, animated);
}

void ScrollController::handlePaging() {
    // Past an edge nothing is paged and the spring brings the window back. The lock makes
    // onMouseDown() ignore presses until onEnterFrame() finds the window at rest, so a page turn
    // runs to its end.
    if (!withinContentArea() || _motion.scrollingLockedForPaging) return;
    _motion.scrollingLockedForPaging = true;
    Rect c = contentRect();
    Point w = windowSize();
    Point p = scrollPosition();
    auto pageUnderMiddle = [](double pos, double start, double size) {
        // Adding half a page picks the page under the window's middle: with pages of 300, position
        // 400 gives floor(550 / 300) = 1 and position 460 gives floor(610 / 300) = 2.
        return size > 0 ? std::floor((pos - start + size / 2) / size) : 0.0;
    };
    auto follow = [](double page, double current, double speed) {
        // A drag that already brought another page under the middle settles on that page.
        // Otherwise a remaining speed turns one page in its direction, so a short flick on page 1
        // is enough to reach page 2.
        if (page != current) return page;
        if (speed > 0) return page + 1;
        if (speed < 0) return page - 1;
        return page;
    };
    Point page{follow(pageUnderMiddle(p.x, c.x, w.x), currentPage.x, _motion.speed.x),
               follow(pageUnderMiddle(p.y, c.y, w.y), currentPage.y, _motion.speed.y)};
    setCurrentPage(page, true);
}

// --- the finger ---

void ScrollController::onMouseDown(const Event& e) {
    if (_motion.scrollingLockedForPaging) return;
    _motion.touchingScreen = true;
    _motion.timeOfLastMouseDown = now();
    // onEnterFrame() turns mouseChildren off while the content moves, so finding it off here means
    // that this press landed on moving content. Its lift must then not work a control.
    if (auto k = container()) _motion.pressStoppedMotion = !k->mouseChildren();
    // Both positions start at the press, so a tap without any move yields a delta of 0.
    _motion.previousFingerPosition = {e.stageX, e.stageY};
    _motion.currentFingerPosition = {e.stageX, e.stageY};
    auto k = container();
    listenOnce(_mouseMove, k, ev::MOUSE_MOVE, [this](Event& m) { onMouseMove(m); });
    listenOnce(_mouseOut, k, ev::MOUSE_OUT, [this](Event& m) { onMouseOut(m); });
    listenOnce(_mouseUp, k, ev::MOUSE_UP, [this](Event&) { onMouseUp(); });
    // A finger lifted over something outside the container never sends it the lift itself.
    listenOnce(_releaseOutside, k, ev::RELEASE_OUTSIDE, [this](Event&) { onMouseUp(); });
    // A gesture cancelled (the screen turning) ends as a lift would.
    listenOnce(_pointerCancel, k, ev::POINTER_CANCEL, [this](Event&) { onMouseUp(); });
    startFrameTicks();
}

void ScrollController::onMouseMove(const Event& e) {
    // Moves are merely noted, and several within one frame merge into one step. The pending flag
    // lets the next frame still take a finger step when the finger has lifted in the meantime.
    _motion.pendingTouch = true;
    _motion.currentFingerPosition = {e.stageX, e.stageY};
    emit(SCROLL_MOUSE_MOVE);
}

void ScrollController::onMouseOut(const Event& e) {
    auto k = container();
    // Passing from one child to another can also report an out, so the gesture ends only when the
    // finger is really outside the container's bounds on the stage.
    if (k && !k->getBounds(nullptr).contains({e.stageX, e.stageY})) onMouseUp();
}

void ScrollController::onMouseUp() {
    _motion.touchingScreen = false;
    if (_motion.pressStoppedMotion) {
        // This lift already went to the container alone; the next press may reach the content.
        _motion.pressStoppedMotion = false;
        if (auto k = container(); k && _motion.speed.x == 0 && _motion.speed.y == 0)
            k->setMouseChildren(true);
    }
    stopListeningToTheFinger();
    auto alive = _alive;
    // A press and lift within one frame: a still finger stops whatever moved before the press,
    // a moving one gets its step now. A press in the same millisecond as the last step still
    // counts as having seen no step, or a quick tap could leave a glide running.
    if (_motion.timeOfLastMouseDown >= _motion.timeOfLastFrame) {
        const Point& a = _motion.previousFingerPosition;
        const Point& b = _motion.currentFingerPosition;
        if (a.x == b.x && a.y == b.y) {
            stopMovement();
        } else {
            onEnterFrame();
            if (!*alive || !_attached) return;
        }
    }
    if (pagingEnabled) {
        // The page animation takes over from here, so a move that no frame has handled yet is
        // discarded.
        _motion.pendingTouch = false;
        handlePaging();
        if (!*alive || !_attached) return;
    }
    // This marks the lift of the finger, not the end of the movement: a glide, a bounce or a page
    // turn may still follow.
    emit(SCROLL_STOP);
}

// --- the steps ---

void ScrollController::onEnterFrame() {
    if (!_attached || !hasScrollWindow()) return;
    double t = now();
    double dt = t - _motion.timeOfLastFrame;
    // The steps divide by dt, so a second call within the same millisecond has to be left out.
    if (dt <= 0) return;
    _motion.timeOfLastFrame = t;

    auto alive = _alive;
    if (_motion.forcedAnimatedScrolling)
        animatedStep(dt);
    else if (_motion.touchingScreen || _motion.pendingTouch)
        fingerStep(dt);
    else
        freeStep(dt);
    if (!*alive || !_attached) return;

    bool still = _motion.speed.x == 0 && _motion.speed.y == 0;
    // A finger held still keeps the ticks running, and so does a window past an edge, even at
    // speed 0, because the spring still has to pull it back.
    if (!_motion.forcedAnimatedScrolling && !_motion.touchingScreen && still && withinContentArea()) {
        _motion.scrollingLockedForPaging = false;
        _frameTicks.reset();
        if (_bars) _bars->startFadeOut();
    }
    // While the content moves, a press must stop it rather than work a control of the content;
    // the lift of such a press must not work one either, however long the finger stayed.
    if (auto k = container()) k->setMouseChildren(still && !_motion.pressStoppedMotion);
}

void ScrollController::fingerStep(double dt) {
    auto c = content();
    if (!c) return;
    Point a = c->globalToLocal(_motion.previousFingerPosition);
    Point b = c->globalToLocal(_motion.currentFingerPosition);
    // The window moves against the finger: one going from 300 to 280 gives a delta of +20, which
    // shows what lies further on. The conversion above makes this content units, whatever the
    // scale.
    Point delta{a.x - b.x, a.y - b.y};
    if (!horizontalScrollingEnabled) delta.x = 0;
    if (!verticalScrollingEnabled) delta.y = 0;
    Point rel = relativePosition();
    if (ScrollAxis::pastEdge(rel.x)) delta.x *= BOUNCING_FINGER_SLOW_DOWN_COEF;
    if (ScrollAxis::pastEdge(rel.y)) delta.y *= BOUNCING_FINGER_SLOW_DOWN_COEF;
    _motion.previousFingerPosition = _motion.currentFingerPosition;
    _motion.pendingTouch = false;
    moveContentFromDelta(delta, dt);
}

void ScrollController::freeStep(double dt) {
    Rect c = contentRect();
    Point w = windowSize();
    Point p = scrollPosition();
    Point rel = relativePosition();
    const auto& past = _motion.previousScrollPositions;
    bool snapped = false;
    // The velocity comes from the two remembered positions, not from _motion.speed. Both axes
    // share the snapped flag, so a return to the edge on one axis stops the movement on the other
    // as well.
    double qx = xAxis(c, w).freeStep(past.t1.x, past.t2.x, rel.x, dt, snapped);
    double qy = yAxis(c, w).freeStep(past.t1.y, past.t2.y, rel.y, dt, snapped);
    moveContentFromDelta({qx - p.x, qy - p.y}, dt, {SCROLLING_MAX_SPEED, SCROLLING_MAX_SPEED}, snapped);
}

void ScrollController::animatedStep(double dt) {
    Point p = scrollPosition();
    Point& target = _motion.forcedAnimatedScrollingTarget;
    // The delta is all the distance left, and moveContentFromDelta() cuts it to the forced speed:
    // with 300 to go, a speed of 1.5 and a dt of 16, the step is 24. The tick that finds nothing
    // left ends the animation.
    Point delta{target.x - p.x, target.y - p.y};
    if (delta.x == 0 && delta.y == 0) {
        stopMovement();
        _motion.forcedAnimatedScrolling = false;
        return;
    }
    Rect c = contentRect();
    Point w = windowSize();
    const Point& p1 = _motion.previousScrollPositions.t1;
    bool stop = false;
    // An animated scroll that starts on the content never carries the window past an edge: the
    // step is cut to land on the edge and the edge becomes the target, so that the next step
    // does not set off past it again.
    auto cut = [&](double& d, double& aim, double pos, double before, const ScrollAxis& a) {
        if (before >= a.start && pos + d < a.start) {
            d = a.start - pos;
            aim = a.start;
            stop = true;
        } else if (before <= a.lastStart() && pos + d > a.lastStart()) {
            d = a.lastStart() - pos;
            aim = a.lastStart();
            stop = true;
        }
    };
    cut(delta.x, target.x, p.x, p1.x, xAxis(c, w));
    cut(delta.y, target.y, p.y, p1.y, yAxis(c, w));
    moveContentFromDelta(delta, dt, _motion.forcedAnimatedScrollingSpeed, stop);
}

void ScrollController::moveContentFromDelta(Point delta, double dt, Point limit, bool stop) {
    Rect c = contentRect();
    Point w = windowSize();
    Point p = scrollPosition();
    // Tiny steps are dropped so that a resting finger or a dying glide does not jitter, except
    // the step that lands exactly on an edge, which ends a spring-back.
    auto keep = [&](double d, double pos, const ScrollAxis& a) {
        if (std::abs(d) < SCROLLING_MIN_AMPLITUDE && pos + d != a.start && pos + d != a.lastStart() &&
            !_motion.forcedAnimatedScrolling)
            return 0.0;
        return d;
    };
    // A step faster than the limit is shortened but keeps its sign: -50 in 10 ms against a limit
    // of 3 becomes -30.
    auto cap = [dt](double d, double max) { return std::abs(d) / dt > max ? std::copysign(max * dt, d) : d; };
    delta.x = cap(keep(delta.x, p.x, xAxis(c, w)), limit.x);
    delta.y = cap(keep(delta.y, p.y, yAxis(c, w)), limit.y);

    bool moved = delta.x != 0 || delta.y != 0;
    // Only a finger brings the bars up to full opacity; the glide after it just moves them.
    if (moved && _motion.touchingScreen && _bars) _bars->show();
    if (moved) moveScrollWindowTo({p.x + delta.x, p.y + delta.y});
    if (stop) {
        stopMovement();
    } else {
        auto smooth = [dt](double d, double previous) {
            // Averaging with the previous speed evens out irregular frames: 30 units in 10 ms
            // after a speed of 1 gives (3 + 1) / 2 = 2. Once the steps are 0 the speed halves at
            // each frame, and the minimum turns it into a true 0, which onEnterFrame() needs to
            // detect rest.
            double v = (d / dt + previous) / 2;
            return std::abs(v) < SCROLLING_MIN_SPEED ? 0.0 : v;
        };
        _motion.speed = {smooth(delta.x, _motion.speed.x), smooth(delta.y, _motion.speed.y)};
        _motion.movementStopped = _motion.speed.y == 0;
        // The older position must take over t1 before t1 is overwritten, or the history would hold
        // the same point twice and the glide would stop at once.
        _motion.previousScrollPositions.t2 = _motion.previousScrollPositions.t1;
        _motion.previousScrollPositions.t1 = scrollPosition();
    }
    updateScrollBars();
    // The event comes last because its listener may destroy the controller; the step methods that
    // call this one touch no member afterwards.
    if (moved) emit(SCROLL_POSITION_CHANGE);
}

void ScrollController::stopMovement() {
    // The forced flag is left alone, so after a step cut at an edge the animation goes on to its
    // corrected target, and animatedStep() clears the flag on arrival.
    _motion.movementStopped = true;
    Point p = scrollPosition();
    _motion.previousScrollPositions.t1 = p;
    _motion.previousScrollPositions.t2 = p;
    _motion.speed = {0, 0};
}

// --- bars and events ---

void ScrollController::updateScrollBars() {
    auto c = content();
    // Scrolls made while attaching get here before the bars exist.
    if (!_bars || !c) return;
    Rect rect = contentRect();
    Point w = windowSize();
    ScrollBars::Layout layout;
    layout.viewport = containerViewport();
    layout.content = rect;
    layout.window = w;
    layout.relative = relativePosition();
    // A bar is wanted only for content longer than the window, which also keeps the division by
    // the content size in the bar's length away from 0.
    layout.verticalVisible = verticalScrollingEnabled && displayVerticalScrollbar && rect.h > w.y;
    layout.horizontalVisible = horizontalScrollingEnabled && displayHorizontalScrollbar && rect.w > w.x;
    layout.scaleX = c->scaleX();
    layout.scaleY = c->scaleY();
    _bars->update(layout);
}

bool ScrollController::emit(const char* type) {
    // The local copy outlives the controller, and it is tested before _attached, which may be read
    // only while the object exists. False tells the caller to return at once.
    auto alive = _alive;
    dispatchEvent(type);
    return *alive && _attached;
}
