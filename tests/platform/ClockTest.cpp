#include "platform/scene/Events.h"
#include "platform/scene/Loop.h"
#include "platform/scene/Timer.h"
#include "platform/scene/Tween.h"
#include "platform/system/Runtime.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using platform::Event;
using platform::Loop;
using platform::Runtime;
using platform::Timer;
namespace ev = platform::events;

TEST(Clock, OneShotTimerFiresOnceOnTheVirtualClockAndMayBeDroppedInItsHandler) {
    Runtime rt(100, 100, true);
    auto timer = std::make_unique<Timer>(1000, 1);
    std::vector<double> fired;
    int completes = 0;
    timer->addEventListener(ev::TIMER, [&](Event&) { fired.push_back(Loop::instance().now()); });
    timer->addEventListener(ev::TIMER_COMPLETE, [&](Event&) {
        ++completes;
        timer.reset();
    });
    timer->start();
    rt.wait(999);
    EXPECT_TRUE(fired.empty());
    rt.wait(1100);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 1000, 1e-6);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(timer, nullptr);
    EXPECT_DOUBLE_EQ(Loop::instance().now(), 2099);
}

TEST(Clock, RepeatingTimerStopsWhenDestroyed) {
    Runtime rt(100, 100, true);
    int ticks = 0;
    {
        Timer t(100);
        t.addEventListener(ev::TIMER, [&](Event&) { ++ticks; });
        t.start();
        rt.wait(350);
    }
    rt.wait(500);
    EXPECT_EQ(ticks, 3);
    EXPECT_LT(Loop::instance().nextTimerDue(), 0);
}

// A posted task never runs inside the call that posts it; the tasks that posted tasks post run
// in the same turn, after those queued before them, and one that always posts another cannot
// hold the turn.
TEST(Clock, PostedTasksRunOnALaterTurnInOrder) {
    Runtime rt(100, 100, true);
    std::vector<int> order;
    Loop::instance().post([&] {
        order.push_back(1);
        Loop::instance().post([&] { order.push_back(3); });
        EXPECT_EQ(order, (std::vector<int>{1})) << "not inside the posting call";
    });
    Loop::instance().post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    rt.turn();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        Loop::instance().post(again);
    };
    Loop::instance().post(again);
    rt.turn();
    EXPECT_EQ(runs, static_cast<int>(Loop::kMaxPostedPerTurn));
    Loop::instance().reset();
}

TEST(Clock, TweenEndsExactlyOnItsTargetAndCallsBackOnce) {
    Runtime rt(400, 400, true);
    auto n = std::make_shared<platform::Node>();
    n->graphics().beginFill(0);
    n->graphics().drawRect(0, 0, 100, 97);
    rt.stage().addChild(n);
    int done = 0;
    platform::Tween::to(*n, platform::TweenProperty::Height, 10, 400, [&] { ++done; });
    rt.wait(200);
    EXPECT_GT(n->height(), 10);
    EXPECT_LT(n->height(), 97);
    EXPECT_DOUBLE_EQ(n->width(), 100) << "only the height changes";
    rt.wait(250);
    EXPECT_DOUBLE_EQ(n->height(), 10);
    EXPECT_EQ(done, 1);
    rt.wait(500);
    EXPECT_EQ(done, 1);
}

TEST(Clock, TweenDiesWithItsNodeAndStopsWithoutCallingBack) {
    Runtime rt(400, 400, true);
    int done = 0;
    auto n = std::make_shared<platform::Node>();
    n->graphics().drawRect(0, 0, 10, 10);
    rt.stage().addChild(n);
    auto t = platform::Tween::to(*n, platform::TweenProperty::X, 100, 400, [&] { ++done; });
    rt.wait(100);
    t->stop();
    double stoppedAt = n->x();
    rt.wait(500);
    EXPECT_DOUBLE_EQ(n->x(), stoppedAt);

    std::weak_ptr<platform::Tween> watch;
    {
        auto m = std::make_shared<platform::Node>();
        watch = platform::Tween::to(*m, platform::TweenProperty::X, 100, 400, [&] { ++done; });
    }
    EXPECT_TRUE(watch.expired());
    rt.wait(500);
    EXPECT_EQ(done, 0);
}

TEST(Clock, FrameTicksFallOnSixtiethsOfASecond) {
    Runtime rt(100, 100, true);
    int frames = 0;
    rt.stage().addEventListener(ev::ENTER_FRAME, [&](Event&) { ++frames; });
    rt.wait(1000);
    EXPECT_EQ(frames, 60);
}

TEST(Clock, ATweenWhoseEndDestroysAnotherTweeningNodeLeavesThatTweenHarmless) {
    Runtime rt(400, 400, true);
    auto first = std::make_shared<platform::Node>();
    auto second = std::make_shared<platform::Node>();
    rt.stage().addChild(first);
    rt.stage().addChild(second);
    // Both end on the same frame: the first one's callback drops the second node.
    platform::Tween::to(*first, platform::TweenProperty::X, 10, 100, [&] {
        rt.stage().removeChild(second.get());
        second.reset();
    });
    auto kept = platform::Tween::to(*second, platform::TweenProperty::X, 10, 100);
    rt.wait(200);
    EXPECT_EQ(second, nullptr);
    EXPECT_FALSE(kept->running());
    kept->stop(); // a tween held past its node's end stops quietly
}

TEST(Clock, TimersDueInTheSameTurnFireInTheOrderTheyFellDue) {
    Runtime rt(100, 100, true);
    std::vector<int> order;
    Timer late(15, 1), early(5, 1);
    late.addEventListener(ev::TIMER, [&](Event&) { order.push_back(15); });
    early.addEventListener(ev::TIMER, [&](Event&) { order.push_back(5); });
    late.start();
    early.start();
    rt.frame();
    EXPECT_EQ(order, (std::vector<int>{5, 15}));
}
