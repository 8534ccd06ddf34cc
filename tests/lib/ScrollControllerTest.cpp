#include "lib/ui/scroll/mobile/ScrollController.h"

#include "TestSupport.h"

#include "platform/scene/Events.h"
#include "platform/scene/Loop.h"
#include "platform/scene/Node.h"
#include "platform/system/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using platform::Event;
using platform::Node;
using platform::NodePtr;
using platform::Point;
using platform::Rect;
namespace ev = platform::events;

namespace {

// A phone-sized stage with a screen-like container: a header band of 100 pixels, then a viewport
// of 600 pixels through which a tall content shows, then a band at the bottom of the stage that
// lies outside the container.
constexpr double kStageW = 400;
constexpr double kStageH = 800;
constexpr double kViewTop = 100;
constexpr double kViewH = 600;
constexpr double kContainerH = kViewTop + kViewH;

NodePtr filledBox(double w, double h, double alpha = 1) {
    auto n = std::make_shared<Node>();
    n->graphics().beginFill(0x335A71, alpha);
    n->graphics().drawRect(0, 0, w, h);
    n->graphics().endFill();
    return n;
}

struct ScrollRig {
    platform::Runtime rt{kStageW, kStageH, true};
    NodePtr container = filledBox(kStageW, kContainerH, 0.01);
    NodePtr content;
    NodePtr button;
    ScrollController scroll;
    int moves = 0, stops = 0, positionChanges = 0, pageChanges = 0, buttonPresses = 0;

    explicit ScrollRig(double contentH = 2000, double scaleRatio = 1)
        : content(filledBox(kStageW, contentH)) {
        // A control of the content that covers all of it, so that any press on the content
        // would reach it if the controller let it through.
        button = filledBox(kStageW, contentH);
        button->addEventListener(ev::MOUSE_DOWN, [this](Event&) { ++buttonPresses; });
        content->addChild(button);
        content->setY(kViewTop);
        container->addChild(content);
        rt.stage().addChild(container);
        scroll.horizontalScrollingEnabled = false;
        scroll.addEventListener(ScrollController::SCROLL_MOUSE_MOVE, [this](Event&) { ++moves; });
        scroll.addEventListener(ScrollController::SCROLL_STOP, [this](Event&) { ++stops; });
        scroll.addEventListener(ScrollController::SCROLL_POSITION_CHANGE,
                                [this](Event&) { ++positionChanges; });
        scroll.addEventListener(ScrollController::PAGE_CHANGE, [this](Event&) { ++pageChanges; });
        scroll.addScrollControll(content, container, Rect{0, kViewTop, kStageW, kViewH}, std::nullopt,
                                 scaleRatio);
    }

    double y() const { return scroll.scrollPosition().y; }
    NodePtr verticalBar() const { return container->childByName("verticalScrollBar"); }
    double barAlpha() const { return verticalBar() ? verticalBar()->alpha() : -1; }
    bool still() const { return scroll.speed().x == 0 && scroll.speed().y == 0; }
    // The clock as the controller reads it: whole milliseconds.
    static double nowMs() { return std::floor(platform::Loop::instance().now()); }

    void press(double fy) { rt.stage().pointerDown(200, fy); }
    void moveTo(double fy) { rt.stage().pointerMove(200, fy); }
    void lift(double fy) { rt.stage().pointerUp(200, fy); }
    // Presses at fy, then moves the finger by dy over `steps` frames; the finger stays down.
    double drag(double fy, double dy, int steps) {
        press(fy);
        for (int i = 1; i <= steps; ++i) {
            moveTo(fy + dy * i / steps);
            rt.frame();
        }
        return fy + dy;
    }
    // Runs frames and records the scroll position after each one.
    std::vector<double> run(int frames) {
        std::vector<double> ys;
        for (int i = 0; i < frames; ++i) {
            rt.frame();
            ys.push_back(y());
        }
        return ys;
    }
    // A flick upwards that leaves the content gliding down the content.
    void flick() {
        lift(drag(650, -300, 5));
        rt.frame();
        ASSERT_FALSE(still());
    }
};

} // namespace

TEST(ScrollControllerGesture, EventsOfATapAndOfMovesTooSmallToScroll) {
    struct Case {
        const char* name;
        std::vector<double> fingerMoves; // finger offsets from the press, one per frame
        int expectedMoves;
    };
    const Case cases[] = {
        {"press and lift", {}, 0},
        {"half a unit", {-0.5}, 1},
        {"two tiny moves", {-0.3, -0.6}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollRig rig;
        rig.press(400);
        rig.rt.frame();
        for (double d : c.fingerMoves) {
            rig.moveTo(400 + d);
            rig.rt.frame();
        }
        rig.lift(400 + (c.fingerMoves.empty() ? 0 : c.fingerMoves.back()));
        rig.run(30);
        EXPECT_EQ(rig.moves, c.expectedMoves);
        EXPECT_EQ(rig.stops, 1);
        EXPECT_EQ(rig.y(), 0);
        EXPECT_EQ(rig.positionChanges, 0);
        EXPECT_FALSE(rig.scroll.touchingScreen());
    }
}

TEST(ScrollControllerGesture, PastTheTopTheContentFollowsHalfTheFinger) {
    ScrollRig rig;
    rig.press(300);
    rig.moveTo(310);
    rig.rt.frame();
    // On the edge the window is not past it yet: the first step follows the finger fully.
    EXPECT_EQ(rig.y(), -10);
    rig.moveTo(410);
    rig.rt.frame();
    EXPECT_EQ(rig.y(), -60);
    rig.moveTo(390);
    rig.rt.frame();
    EXPECT_EQ(rig.y(), -50);
    EXPECT_GT(rig.positionChanges, 0);
}

TEST(ScrollControllerGesture, LetGoPastAnEdgeItSpringsBackAndRestsExactlyOnTheEdge) {
    struct Case {
        const char* name;
        double contentH;
        bool startAtBottom;
        double fingerDy; // positive pulls the content down, past its top
        double edge;
        bool verticalBar;
    };
    const Case cases[] = {
        {"top", 2000, false, 150, 0, true},
        {"bottom", 2000, true, -150, 1400, true},
        {"short content pulled down", 300, false, 150, 0, false},
        {"short content pushed up", 300, false, -150, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollRig rig(c.contentH);
        if (c.startAtBottom) rig.scroll.scrollToBottom();
        ASSERT_EQ(rig.y(), c.edge);
        double finger = rig.drag(400, c.fingerDy, 15);
        double pulled = rig.y() - c.edge;
        // The window went past the edge, in the direction the finger pulled.
        EXPECT_GT(std::abs(pulled), 40);
        EXPECT_EQ(pulled > 0, c.fingerDy < 0);
        rig.lift(finger);
        auto ys = rig.run(300);
        for (double y : ys) {
            if (pulled < 0) {
                EXPECT_LE(y, c.edge);
            } else {
                EXPECT_GE(y, c.edge);
            }
        }
        EXPECT_EQ(ys.back(), c.edge);
        EXPECT_TRUE(rig.still());
        auto later = rig.run(60);
        EXPECT_TRUE(std::all_of(later.begin(), later.end(), [&](double y) { return y == c.edge; }));
        ASSERT_TRUE(rig.verticalBar());
        EXPECT_EQ(rig.verticalBar()->visible(), c.verticalBar);
    }
}

TEST(ScrollControllerGesture, NoStepIsFasterThanFourUnitsPerMillisecond) {
    struct Case {
        int steps;
        double fingerDy;
        bool reachesTheCap;
    };
    const Case cases[] = {
        {5, -100, false}, // 20 px a frame, about 1.2 units per ms
        {5, -600, true},  // 120 px a frame
        {1, -600, true},  // the whole viewport in one frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fingerDy / c.steps);
        ScrollRig rig;
        rig.press(650);
        double lastY = rig.y(), lastT = ScrollRig::nowMs(), fastest = 0, travelled = 0;
        auto record = [&] {
            double dt = ScrollRig::nowMs() - lastT, dy = std::abs(rig.y() - lastY);
            EXPECT_LE(dy, ScrollController::SCROLLING_MAX_SPEED * dt + 1e-9);
            fastest = std::max(fastest, dy / dt);
            travelled += dy;
            lastY = rig.y();
            lastT = ScrollRig::nowMs();
        };
        for (int i = 1; i <= c.steps; ++i) {
            rig.moveTo(650 + c.fingerDy * i / c.steps);
            rig.rt.frame();
            record();
        }
        rig.lift(650 + c.fingerDy);
        for (int i = 0; i < 600; ++i) {
            rig.rt.frame();
            record();
        }
        EXPECT_GT(travelled, std::abs(c.fingerDy) / 2);
        EXPECT_EQ(fastest >= ScrollController::SCROLLING_MAX_SPEED - 1e-9, c.reachesTheCap);
        EXPECT_TRUE(rig.still());
    }
}

TEST(ScrollControllerGesture, LeavingTheContainerEndsTheGestureLikeALift) {
    ScrollRig rig;
    rig.press(400);
    rig.moveTo(380);
    rig.rt.frame();
    // Onto the container's own header band: still inside its bounds.
    rig.moveTo(50);
    rig.rt.frame();
    EXPECT_TRUE(rig.scroll.touchingScreen());
    EXPECT_EQ(rig.stops, 0);
    // Below the container.
    rig.moveTo(750);
    EXPECT_FALSE(rig.scroll.touchingScreen());
    EXPECT_EQ(rig.stops, 1);
    int movesBefore = rig.moves;
    rig.moveTo(760);
    rig.lift(760);
    rig.run(300);
    EXPECT_EQ(rig.stops, 1);
    EXPECT_EQ(rig.moves, movesBefore);
}

TEST(ScrollControllerGesture, AFingerLiftedOutsideAfterLeavingOverAGapStillEndsTheGesture) {
    // A container that draws nothing of its own between a strip at its top and the content: the
    // finger can leave the container's drawing without leaving its bounds, and then leave its
    // bounds without passing over anything of it, so that only the release outside tells.
    ScrollRig rig;
    rig.container->graphics().clear();
    rig.container->addChildAt(filledBox(kStageW, 10), 0);
    rig.press(400);
    rig.moveTo(300);
    rig.rt.frame();
    rig.moveTo(50);
    rig.rt.frame();
    rig.moveTo(750);
    rig.rt.frame();
    EXPECT_EQ(rig.stops, 0);
    rig.lift(750);
    EXPECT_FALSE(rig.scroll.touchingScreen());
    EXPECT_EQ(rig.stops, 1);
}

TEST(ScrollControllerLock, ALockedControllerIgnoresTheFingerAndFreezesWhereItIs) {
    ScrollRig rig;
    rig.scroll.UnActiveScroll();
    rig.lift(rig.drag(400, -200, 5));
    rig.run(30);
    EXPECT_EQ(rig.moves, 0);
    EXPECT_EQ(rig.stops, 0);
    EXPECT_EQ(rig.positionChanges, 0);
    EXPECT_EQ(rig.y(), 0);

    rig.scroll.ActiveScroll();
    rig.lift(rig.drag(400, 100, 5));
    EXPECT_GT(rig.moves, 0);
    EXPECT_EQ(rig.stops, 1);
    double frozen = rig.y();
    ASSERT_LT(frozen, 0);
    // Locked past the top: no spring-back while locked, and the content's controls react.
    rig.scroll.UnActiveScroll();
    auto ys = rig.run(60);
    EXPECT_TRUE(std::all_of(ys.begin(), ys.end(), [&](double y) { return y == frozen; }));
    int pressesBefore = rig.buttonPresses;
    rig.press(400);
    rig.lift(400);
    EXPECT_EQ(rig.buttonPresses, pressesBefore + 1);

    // Unlocked, the frozen movement goes on after the next press and lift.
    rig.scroll.ActiveScroll();
    rig.press(400);
    rig.rt.frame();
    rig.lift(400);
    rig.run(300);
    EXPECT_EQ(rig.y(), 0);
}

TEST(ScrollControllerLock, PausedItIgnoresPressesButLetsAGlideFinish) {
    ScrollRig rig;
    rig.flick();
    rig.scroll.pauseScrolling();
    int stopsBefore = rig.stops;
    rig.press(400);
    rig.lift(400);
    EXPECT_EQ(rig.stops, stopsBefore);
    double before = rig.y();
    rig.run(5);
    EXPECT_GT(rig.y(), before);
    rig.scroll.resumeScrolling();
    rig.press(400);
    rig.lift(400);
    EXPECT_EQ(rig.stops, stopsBefore + 1);
}

TEST(ScrollControllerGesture, APressDuringAGlideStopsItAndDoesNotReachTheContent) {
    struct Case {
        const char* name;
        int framesHeld; // 0: lifted in the same frame as the press
    };
    const Case cases[] = {{"tap", 0}, {"held", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollRig rig;
        rig.flick();
        rig.run(3);
        ASSERT_FALSE(rig.still());
        int pressesBefore = rig.buttonPresses;
        double stoppedAt = rig.y();
        rig.press(400);
        EXPECT_EQ(rig.buttonPresses, pressesBefore);
        for (double y : rig.run(c.framesHeld))
            EXPECT_EQ(y, stoppedAt);
        rig.lift(400);
        for (double y : rig.run(60))
            EXPECT_EQ(y, stoppedAt);
        EXPECT_TRUE(rig.still());
        // At rest the content's controls can be pressed again.
        rig.press(400);
        EXPECT_EQ(rig.buttonPresses, pressesBefore + 1);
        rig.lift(400);
    }
}

TEST(ScrollControllerBars, ShownWhileTheFingerMovesThroughTheGlideThenFadeAfterRest) {
    ScrollRig rig;
    EXPECT_EQ(rig.barAlpha(), 0);
    rig.press(600);
    for (int i = 1; i <= 5; ++i) {
        rig.moveTo(600 - 30 * i);
        rig.rt.frame();
        EXPECT_EQ(rig.barAlpha(), 1);
    }
    rig.lift(450);
    // The glide: the bars stay until the content comes to rest.
    int glideFrames = 0;
    while (!rig.still() && glideFrames < 2000) {
        rig.rt.frame();
        ++glideFrames;
        if (!rig.still()) {
            EXPECT_EQ(rig.barAlpha(), 1);
        }
    }
    ASSERT_GT(glideFrames, 10);
    ASSERT_TRUE(rig.still());
    const double fadeDue = platform::Loop::instance().now() + ScrollController::SCROLLBAR_FADEOUT_DELAY;
    int waited = 0;
    while (rig.barAlpha() == 1 && waited < 100) {
        rig.rt.frame();
        ++waited;
    }
    // The fade starts at the first frame tick once the delay has passed, not before...
    double fadeStartedAt = platform::Loop::instance().now();
    EXPECT_GE(fadeStartedAt, fadeDue - 1e-6);
    EXPECT_LE(fadeStartedAt, fadeDue + platform::Runtime::kFrameMs + 1e-6);
    // ... and takes five frame ticks, that one included.
    int fadeTicks = 1;
    while (rig.barAlpha() > 0 && fadeTicks < 100) {
        EXPECT_LT(rig.barAlpha(), 1);
        rig.rt.frame();
        ++fadeTicks;
    }
    EXPECT_EQ(fadeTicks, 5);
    EXPECT_EQ(rig.barAlpha(), 0);

    // The finger moving the content again shows them at once.
    rig.press(400);
    rig.moveTo(370);
    rig.rt.frame();
    EXPECT_EQ(rig.barAlpha(), 1);
}

TEST(ScrollControllerBars, LengthAndPlaceFollowTheWindow) {
    ScrollRig rig;
    auto bar = rig.verticalBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(rig.container->children().back(), rig.container->childByName("horizontalScrollBar"));
    EXPECT_FALSE(rig.container->childByName("horizontalScrollBar")->visible());
    // 600 × 600 / 2000 = 180 long, at the viewport's right edge, at the top of its track.
    EXPECT_EQ(bar->getBounds(rig.container.get()), (Rect{kStageW - 10 - 2, kViewTop, 10, 180}));
    // Something the owner puts over the container later stays over the bars.
    auto popup = filledBox(100, 100);
    rig.container->addChild(popup);
    rig.scroll.scrollTo({0, 700});
    EXPECT_EQ(rig.container->children().back(), popup);
    EXPECT_EQ(bar->getBounds(rig.container.get()),
              (Rect{kStageW - 10 - 2, kViewTop + (kViewH - 180) / 2, 10, 180}));
    rig.scroll.scrollToBottom();
    EXPECT_EQ(bar->getBounds(rig.container.get()),
              (Rect{kStageW - 10 - 2, kViewTop + kViewH - 180, 10, 180}));
    // Past the bottom the bar shrinks against the edge: 600 × 140 / 1400 = 60 shorter.
    rig.scroll.scrollTo({0, 1540});
    EXPECT_EQ(bar->getBounds(rig.container.get()),
              (Rect{kStageW - 10 - 2, kViewTop + kViewH - 120, 10, 120}));
}

TEST(ScrollControllerAttach, ANewControllerShowsItsContentFromTheTop) {
    struct Case {
        const char* name;
        std::function<void(ScrollRig&)> before;
    };
    const Case cases[] = {
        {"after a detached controller scrolled it",
         [](ScrollRig& r) {
             r.scroll.scrollTo({0, 900});
             r.scroll.removeScrollControll();
         }},
        {"over a window left on the content",
         [](ScrollRig& r) {
             r.scroll.removeScrollControll();
             r.content->setScrollWindow(Rect{0, 700, kStageW, 300});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollRig rig;
        c.before(rig);
        ScrollController fresh;
        fresh.addScrollControll(rig.content, rig.container, Rect{0, kViewTop, kStageW, kViewH});
        ASSERT_TRUE(rig.content->scrollWindow());
        EXPECT_EQ(*rig.content->scrollWindow(), (Rect{0, 0, kStageW, kViewH}));
        EXPECT_EQ(fresh.scrollPosition().y, 0);
    }
}

TEST(ScrollControllerAttach, ARefusedAttachmentTracesWhyAndChangesNothing) {
    const std::string inUse = "ScrollController Error - This controller is already in use.";
    const std::string noNodes = "ScrollController Error - content and container can't be null.";
    struct Case {
        const char* name;
        bool attachedBefore;
        bool withContent;
        bool withContainer;
        std::string trace;
    };
    const Case cases[] = {
        {"already in use", true, true, true, inUse},
        {"no content", false, false, true, noNodes},
        {"no container", false, true, false, noNodes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollRig rig;
        if (!c.attachedBefore) rig.scroll.removeScrollControll();
        rig.scroll.scrollTo({0, 300});
        auto otherContent = filledBox(kStageW, 3000);
        auto otherContainer = filledBox(kStageW, kStageH, 0.01);
        otherContainer->addChild(otherContent);
        rig.rt.stage().addChild(otherContainer);
        std::size_t childrenBefore = otherContainer->numChildren();
        auto windowBefore = rig.content->scrollWindow();

        testing_support::TraceCatcher trace;
        rig.scroll.addScrollControll(c.withContent ? otherContent : nullptr,
                                     c.withContainer ? otherContainer : nullptr, Rect{0, 0, kStageW, kViewH});
        EXPECT_EQ(trace.lines, std::vector<std::string>{c.trace});
        EXPECT_FALSE(otherContent->scrollWindow());
        EXPECT_EQ(otherContainer->numChildren(), childrenBefore);
        EXPECT_EQ(rig.content->scrollWindow(), windowBefore);
        // The finger on the other container sends nothing.
        int movesBefore = rig.moves;
        rig.lift(rig.drag(400, -50, 3));
        EXPECT_EQ(rig.moves, movesBefore);
        EXPECT_FALSE(otherContent->scrollWindow());
    }
}

TEST(ScrollControllerAttach, DetachingRemovesTheWindowTheBarsAndTheListeners) {
    ScrollRig rig;
    rig.flick();
    EXPECT_FALSE(rig.container->mouseChildren());
    auto bar = rig.verticalBar();
    ASSERT_TRUE(bar);
    rig.scroll.removeScrollControll();
    EXPECT_FALSE(rig.content->scrollWindow());
    EXPECT_EQ(bar->parent(), nullptr);
    EXPECT_FALSE(rig.container->childByName("horizontalScrollBar"));
    EXPECT_TRUE(rig.container->mouseChildren());
    EXPECT_EQ(rig.scroll.scrollPosition().y, 0);
    int moves = rig.moves, stops = rig.stops, changes = rig.positionChanges;
    rig.lift(rig.drag(400, -100, 5));
    rig.run(60);
    EXPECT_EQ(rig.moves, moves);
    EXPECT_EQ(rig.stops, stops);
    EXPECT_EQ(rig.positionChanges, changes);
    EXPECT_FALSE(rig.content->scrollWindow());
    // Detached, the lock does nothing and the controller can be attached again.
    rig.scroll.UnActiveScroll();
    rig.scroll.ActiveScroll();
    rig.scroll.addScrollControll(rig.content, rig.container, Rect{0, kViewTop, kStageW, kViewH});
    rig.lift(rig.drag(400, -100, 5));
    EXPECT_EQ(rig.moves, moves + 5);
}

TEST(ScrollControllerGeometry, ContentRectangleAndMeasuredBounds) {
    struct Case {
        const char* name;
        double scaleRatio;
        double scrolledTo;
        std::optional<Rect> rect;
        Rect expected;
        double expectedY;
    };
    const Case cases[] = {
        {"measured", 1, 900, std::nullopt, {0, 0, kStageW, 2000}, 900},
        {"whole units, at least the viewport",
         1,
         0,
         Rect{0.7, 3.9, 100.5, 200.2},
         {0, 3, kStageW, kViewH},
         3},
        {"at least the viewport over the ratio",
         2,
         0,
         Rect{0, 0, 100, 200},
         {0, 0, kStageW / 2, kViewH / 2},
         0},
        {"larger than the viewport", 1, 900, Rect{0, 0, 1000.9, 3000.5}, {0, 0, 1000, 3000}, 900},
        {"no longer holding the window", 1, 900, Rect{0, 0, kStageW, 800}, {0, 0, kStageW, 800}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollRig rig(2000, c.scaleRatio);
        rig.scroll.scrollTo({0, c.scrolledTo});
        rig.scroll.setContentRect(c.rect);
        EXPECT_EQ(rig.scroll.contentRect(), c.expected);
        EXPECT_EQ(rig.y(), c.expectedY);
    }
}

TEST(ScrollControllerGeometry, AScaledContentIsMeasuredAndWindowedInItsOwnUnits) {
    ScrollRig rig;
    rig.scroll.removeScrollControll();
    rig.content->setScale(2);
    rig.scroll.addScrollControll(rig.content, rig.container, Rect{0, kViewTop, kStageW, kViewH});
    EXPECT_EQ(rig.scroll.contentBounds(), (Rect{0, 0, kStageW, 2000}));
    EXPECT_EQ(*rig.content->scrollWindow(), (Rect{0, 0, kStageW / 2, kViewH / 2}));
    // The finger moves the content by its own units: 40 pixels are 20 units.
    rig.drag(400, -40, 2);
    EXPECT_EQ(rig.y(), 20);
    // The bar takes on the content's scale.
    EXPECT_EQ(rig.verticalBar()->scaleY(), 2);
}

TEST(ScrollControllerAnimated, ScrollsToTheTargetWithoutBarsAndNeverPastAnEdge) {
    struct Case {
        double target;
        double expected;
    };
    const Case cases[] = {{1000, 1000}, {5000, 1400}, {-300, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        ScrollRig rig;
        rig.scroll.scrollToOrigin();
        if (c.target < 0) rig.scroll.scrollTo({0, 200});
        rig.scroll.scrollTo({0, c.target}, true);
        for (int i = 0; i < 300; ++i) {
            rig.rt.frame();
            EXPECT_GE(rig.y(), 0);
            EXPECT_LE(rig.y(), 1400);
            EXPECT_EQ(rig.barAlpha(), 0);
        }
        EXPECT_EQ(rig.y(), c.expected);
        EXPECT_TRUE(rig.still());
        EXPECT_GT(rig.positionChanges, 0);
        // The animated scroll is over: the finger moves the content again.
        double fingerDy = c.expected == 1400 ? 100 : -100;
        rig.drag(400, fingerDy, 2);
        EXPECT_EQ(rig.y(), c.expected - fingerDy);
    }
}

TEST(ScrollControllerPaging, ALiftTurnsToTheNextPageInTheDirectionOfTheMovement) {
    struct Case {
        const char* name;
        int startPage;
        double fingerDy;
        double expectedPage;
        int expectedPageChanges;
    };
    const Case cases[] = {
        {"up from the first page", 0, -30, 1, 1},
        {"down from the second page", 1, 30, 0, 1},
        {"a tap keeps the page", 1, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollRig rig;
        rig.scroll.pagingEnabled = true;
        rig.scroll.scrollToPage(c.startPage, false);
        ASSERT_EQ(rig.y(), c.startPage * kViewH);
        rig.pageChanges = 0;
        if (c.fingerDy == 0)
            rig.press(400);
        else
            rig.drag(400, c.fingerDy, 3);
        rig.lift(400 + c.fingerDy);
        rig.run(120);
        EXPECT_EQ(rig.scroll.currentPage.y, c.expectedPage);
        EXPECT_EQ(rig.pageChanges, c.expectedPageChanges);
        EXPECT_EQ(rig.y(), c.expectedPage * kViewH);
        EXPECT_TRUE(rig.still());
    }
}

TEST(ScrollControllerGesture, AFingerHeldOnAStoppedGlideReachesNoControlWhenLifted) {
    ScrollRig rig;
    rig.flick();
    rig.press(400);
    rig.run(60); // long enough for the content to come to rest under the finger
    ASSERT_TRUE(rig.still());
    int downs = rig.buttonPresses;
    int ups = 0;
    rig.button->addEventListener(ev::MOUSE_UP, [&](Event&) { ++ups; });
    rig.lift(400);
    EXPECT_EQ(ups, 0) << "the lift of the press that stopped the glide stays the container's";
    EXPECT_EQ(rig.buttonPresses, downs);
    rig.press(400);
    rig.lift(400);
    EXPECT_EQ(ups, 1) << "the next tap on resting content reaches it";
}

TEST(ScrollControllerLock, TheBarsKeepTheirOpacityWhileLockedAndFadeOnceUnlocked) {
    ScrollRig rig;
    rig.flick();
    for (int i = 0; i < 600 && !rig.still(); ++i)
        rig.rt.frame();
    ASSERT_DOUBLE_EQ(rig.barAlpha(), 1);
    rig.rt.wait(100); // the fade's wait has begun
    rig.scroll.UnActiveScroll();
    rig.rt.wait(1000);
    EXPECT_DOUBLE_EQ(rig.barAlpha(), 1);
    rig.scroll.ActiveScroll();
    rig.rt.wait(400);
    EXPECT_DOUBLE_EQ(rig.barAlpha(), 0);
}
