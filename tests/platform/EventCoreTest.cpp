#include "TestSupport.h"
#include "platform/scene/Events.h"
#include "platform/scene/Loop.h"
#include "platform/scene/Stage.h"
#include "platform/scene/Tween.h"
#include "platform/system/Runtime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::box;

using platform::Event;
using platform::Node;
using platform::Stage;
namespace ev = platform::events;

// A tile moved to another parent in its own press handler still gets its lift, and so does the
// stage; it keeps its hover, its stage listeners and its frame ticks.
TEST(EventCore, AMoveToAnotherParentKeepsThePressAndTheListeners) {
    auto stage = std::make_shared<Stage>(400, 400);
    auto row = box(0, 0, 200, 100, "row");
    auto pool = box(0, 200, 400, 200, "pool");
    auto tile = box(10, 10, 50, 30, "tile");
    row->addChild(tile);
    stage->addChild(row);
    stage->addChild(pool);
    std::vector<std::string> log;
    int ticks = 0;
    platform::Subscription frame = tile->onFrame([&](Event&) { ++ticks; });
    platform::Subscription lift =
        tile->listenStage(ev::MOUSE_UP, [&](Event&) { log.push_back("stage-lift"); });
    tile->addEventListener(ev::MOUSE_DOWN, [&](Event&) {
        pool->addChild(tile); // raised into the pool, as a drag does
        tile->setPosition(20, 20);
    });
    tile->addEventListener(ev::MOUSE_UP, [&](Event&) { log.push_back("tile-up"); });
    tile->addEventListener(ev::MOUSE_OUT, [&](Event&) { log.push_back("tile-out"); });
    tile->addEventListener(ev::REMOVED_FROM_STAGE, [&](Event&) { log.push_back("removed"); });

    stage->pointerDown(20, 20);
    ASSERT_EQ(tile->parent(), pool.get());
    stage->enterFrame();
    stage->pointerUp(30, 230); // over the tile at its new place
    EXPECT_EQ(log, (std::vector<std::string>{"tile-up", "stage-lift"}));
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(frame.active());
}

TEST(EventCore, AMoveToAnotherParentKeepsTheFocus) {
    struct Focusable : Node {
        bool acceptsFocus() const override { return true; }
    };
    auto stage = std::make_shared<Stage>(400, 400);
    auto a = box(0, 0, 200, 200), b = box(200, 0, 200, 200);
    auto field = std::make_shared<Focusable>();
    a->addChild(field);
    stage->addChild(a);
    stage->addChild(b);
    stage->setFocus(field);
    b->addChild(field);
    EXPECT_EQ(stage->focus(), field);
    b->removeChild(field.get());
    EXPECT_EQ(stage->focus(), nullptr) << "leaving the stage still drops the focus";
}

// Stage listeners of a node go when the node leaves the stage, or when the subscription ends,
// whichever comes first; a subscription that outlives its stage is harmless.
TEST(EventCore, StageSubscriptionsEndWithTheNodeOnTheStage) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto node = box(0, 0, 10, 10);
    EXPECT_FALSE(node->listenStage(ev::MOUSE_UP, [](Event&) {}).active()) << "off the stage: none";
    stage->addChild(node);
    int lifts = 0;
    platform::Subscription s = node->listenStage(ev::MOUSE_UP, [&](Event&) { ++lifts; });
    stage->pointerDown(50, 50);
    stage->pointerUp(50, 50);
    EXPECT_EQ(lifts, 1);
    stage->removeChild(node.get());
    EXPECT_FALSE(s.active());
    stage->pointerDown(50, 50);
    stage->pointerUp(50, 50);
    EXPECT_EQ(lifts, 1);

    stage->addChild(node);
    s = node->listenStage(ev::MOUSE_UP, [&](Event&) { ++lifts; });
    platform::Subscription moved = std::move(s);
    EXPECT_FALSE(s.active());
    EXPECT_TRUE(moved.active());
    moved.reset();
    stage->pointerDown(50, 50);
    stage->pointerUp(50, 50);
    EXPECT_EQ(lifts, 1);

    platform::Subscription late = node->listenStage(ev::MOUSE_UP, [](Event&) {});
    stage->removeChildren();
    stage.reset(); // the stage goes first
    late.reset();
    EXPECT_FALSE(late.active());
}

// A node that follows the pointer moves in its parent's coordinates before the move is sent.
TEST(EventCore, ADraggedNodeFollowsThePointerInItsParentsSpace) {
    auto stage = std::make_shared<Stage>(800, 800);
    auto view = box(100, 50, 600, 600);
    view->setScale(2);
    auto tile = box(10, 10, 40, 20, "tile");
    view->addChild(tile);
    stage->addChild(view);
    double seenX = 0;
    stage->addEventListener(ev::MOUSE_MOVE, [&](Event&) { seenX = tile->x(); });

    stage->pointerDown(100 + 2 * 20, 50 + 2 * 15); // (20, 15) in the view: 10, 5 into the tile
    stage->startDrag(tile);
    stage->pointerMove(100 + 2 * 60, 50 + 2 * 100);
    EXPECT_DOUBLE_EQ(tile->x(), 50);
    EXPECT_DOUBLE_EQ(tile->y(), 95);
    EXPECT_DOUBLE_EQ(seenX, 50) << "moved before the move was dispatched";
    stage->stopDrag();
    stage->pointerMove(0, 0);
    EXPECT_DOUBLE_EQ(tile->x(), 50);
    stage->pointerUp(0, 0);

    // Centred under the pointer at once.
    stage->pointerDown(100 + 2 * 300, 50 + 2 * 300);
    stage->startDrag(tile, true);
    platform::Rect b = tile->getBounds(view.get());
    EXPECT_DOUBLE_EQ(b.x + b.w / 2, 300);
    EXPECT_DOUBLE_EQ(b.y + b.h / 2, 300);
    stage->pointerMove(100 + 2 * 310, 50 + 2 * 300);
    EXPECT_DOUBLE_EQ(tile->getBounds(view.get()).x + b.w / 2, 310);
    // A dragged node taken off the stage is let go.
    view->removeChild(tile.get());
    EXPECT_EQ(stage->dragged(), nullptr);
    stage->pointerMove(0, 0);
}

// An event a node sends about itself names it as target, and the node lives until every listener
// has run, even when the first one drops the last reference to it.
TEST(EventCore, SignalsCarryTheirSender) {
    struct Label : Node {
        int id = 0;
    };
    std::vector<std::shared_ptr<Label>> labels(3);
    std::vector<int> heard;
    for (int i = 0; i < 3; ++i) {
        labels[i] = std::make_shared<Label>();
        labels[i]->id = i;
        labels[i]->addEventListener("EVENT_PRESS", [&heard, &labels](Event& e) {
            heard.push_back(e.targetAs<Label>()->id);
            labels.clear(); // the owner tears its labels down
        });
        labels[i]->addEventListener("EVENT_PRESS",
                                    [&heard](Event& e) { heard.push_back(e.targetAs<Label>()->id); });
    }
    auto second = labels[1];
    std::weak_ptr<Label> watch = second;
    labels[1].reset();
    second->dispatchEvent("EVENT_PRESS");
    second.reset();
    EXPECT_EQ(heard, (std::vector<int>{1, 1}));
    EXPECT_TRUE(watch.expired());
}

// A stroked line is hit within half its thickness of the segment, not over its whole box.
TEST(EventCore, LinesAreHitOnTheirStrokeOnly) {
    platform::Graphics g;
    g.lineStyle(6, 0x335A71);
    g.moveTo(0, 0);
    g.lineTo(100, 100);
    struct Case {
        double x, y;
        bool hit;
        const char* what;
    };
    const Case cases[] = {
        {50, 50, true, "on the line"},     {52, 48, true, "within half the thickness"},
        {53, 47, false, "beyond it"},      {100, 0, false, "a corner of the box"},
        {-2, -2, true, "round the start"}, {104, 104, false, "past the end"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(g.hit({c.x, c.y}), c.hit) << c.what;

    platform::Graphics unstroked;
    unstroked.lineStyle();
    unstroked.moveTo(0, 0);
    unstroked.lineTo(100, 0);
    EXPECT_FALSE(unstroked.hit({50, 0})) << "a line without stroke shows nothing to hit";

    // A change of style goes on from where the pen stands: the second, thicker part starts at
    // (100, 0), not at the origin.
    platform::Graphics twoStyles;
    twoStyles.lineStyle(2, 0x335A71);
    twoStyles.moveTo(0, 0);
    twoStyles.lineTo(100, 0);
    twoStyles.lineStyle(10, 0x94C11A);
    twoStyles.lineTo(100, 100);
    EXPECT_TRUE(twoStyles.hit({104, 50})) << "the second part, in its own thickness";
    EXPECT_FALSE(twoStyles.hit({50, 50})) << "no line drawn from the origin";
}

// A turn of the screen during a drag ends the gesture: the lift that follows works no control,
// the pressed node hears of the cancel, and whoever waits for the lift on the stage still gets it.
TEST(EventCore, AResizeDuringAGestureCancelsIt) {
    auto stage = std::make_shared<Stage>(1080, 1920);
    auto row = box(0, 0, 1080, 200, "row");
    stage->addChild(row);
    std::vector<std::string> log;
    row->addEventListener(ev::MOUSE_UP, [&](Event&) { log.push_back("row-up"); });
    row->addEventListener(ev::POINTER_CANCEL, [&](Event&) { log.push_back("row-cancel"); });
    stage->addEventListener(
        ev::MOUSE_UP, [&](Event& e) { log.push_back(e.target == stage.get() ? "stage-only-up" : "up"); });
    auto dragged = box(0, 300, 10, 10);
    stage->addChild(dragged);
    auto other = box(0, 1000, 1080, 200, "other");
    stage->addChild(other);
    // Moves and hover, heard from the moment the gesture is cancelled.
    std::vector<std::string> moves;
    row->addEventListener(ev::MOUSE_MOVE, [&](Event&) { moves.push_back("row-move"); });
    other->addEventListener(ev::MOUSE_OVER, [&](Event&) { moves.push_back("other-over"); });
    stage->addEventListener(ev::MOUSE_MOVE, [&](Event& e) {
        moves.push_back(e.target == stage.get() ? "stage-only-move" : "move");
    });

    stage->pointerDown(100, 100);
    stage->startDrag(dragged);
    stage->setSize(1081, 1920);
    moves.clear();
    stage->pointerMove(300, 100);
    stage->pointerMove(300, 1100);
    EXPECT_DOUBLE_EQ(dragged->x(), 0) << "the drag ended with the gesture";
    EXPECT_EQ(moves, (std::vector<std::string>{"stage-only-move", "stage-only-move"}))
        << "the rest of a cancelled gesture moves over no control";
    stage->pointerUp(300, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"row-cancel", "stage-only-up"}));
    moves.clear();
    stage->pointerMove(300, 1100);
    EXPECT_EQ(moves, (std::vector<std::string>{"other-over", "move"})) << "after the lift, moves are normal";

    log.clear();
    stage->pointerDown(100, 100);
    stage->pointerUp(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"row-up", "up"})) << "the next gesture is a normal one";
    stage->setSize(1081, 1920);
    EXPECT_EQ(log.size(), 2u) << "a resize with no finger down cancels nothing";
}

// A tween made in another's callback starts on that frame: a chain of two 400 ms tweens ends on
// the frame at 800 ms even when the first callback takes time.
TEST(EventCore, ChainedTweensLoseNoFrame) {
    platform::Runtime rt(100, 100, true);
    auto node = box(0, 0, 10, 10);
    rt.stage().addChild(node);
    double start = platform::Loop::instance().now(), firstEnd = -1, end = -1;
    platform::Tween::to(*node, platform::TweenProperty::X, 100, 400, [&] {
        firstEnd = platform::Loop::instance().now();
        platform::Loop::instance().advance(3); // the work of the callback
        platform::Tween::to(*node, platform::TweenProperty::X, 0, 400,
                            [&] { end = platform::Loop::instance().now(); });
    });
    while (end < 0 && platform::Loop::instance().now() < start + 2000)
        rt.frame();
    // Frames fall every 1000/60 ms and 400 ms is 24 of them: the second tween ends on the frame
    // 400 ms after the first, not one frame later for the time its maker's callback took.
    ASSERT_GE(firstEnd, start + 400);
    EXPECT_GE(end - firstEnd, 400 - 1e-6);
    EXPECT_LT(end - firstEnd, 400 + platform::Runtime::kFrameMs / 2);
    EXPECT_DOUBLE_EQ(node->x(), 0);

    // A tween of no duration made during a frame ends in that frame.
    int frameOfEnd = -1, frame = 0;
    platform::Tween::to(*node, platform::TweenProperty::X, 5, 0, [&] {
        platform::Tween::to(*node, platform::TweenProperty::X, 7, 0, [&] { frameOfEnd = frame; });
    });
    rt.frame();
    ++frame;
    EXPECT_EQ(frameOfEnd, 0);
}
