#include "platform/scene/EventDispatcher.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using platform::Event;
using platform::EventDispatcher;

TEST(EventDispatcher, CallsListenersOfTheTypeInOrderAndRemovesByToken) {
    EventDispatcher d;
    std::vector<int> calls;
    auto a = d.addEventListener("x", [&](Event&) { calls.push_back(1); });
    d.addEventListener("y", [&](Event&) { calls.push_back(9); });
    d.addEventListener("x", [&](Event&) { calls.push_back(2); });
    d.dispatchEvent("x");
    d.removeEventListener(a);
    d.dispatchEvent("x");
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(EventDispatcher, ListenerRemovedByAnEarlierHandlerIsNotCalled) {
    EventDispatcher d;
    std::vector<int> calls;
    platform::ListenerId second = 0;
    d.addEventListener("x", [&](Event&) {
        calls.push_back(1);
        d.removeEventListener(second);
    });
    second = d.addEventListener("x", [&](Event&) { calls.push_back(2); });
    d.dispatchEvent("x");
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(EventDispatcher, ListenerAddedDuringDispatchWaitsForTheNextEvent) {
    EventDispatcher d;
    int late = 0;
    d.addEventListener("x", [&](Event&) { d.addEventListener("x", [&](Event&) { ++late; }); });
    d.dispatchEvent("x");
    EXPECT_EQ(late, 0);
    d.dispatchEvent("x");
    EXPECT_EQ(late, 1);
}

TEST(EventDispatcher, HandlerMayDestroyTheDispatcher) {
    auto d = std::make_unique<EventDispatcher>();
    int after = 0;
    d->addEventListener("x", [&](Event&) { d.reset(); });
    d->addEventListener("x", [&](Event&) { ++after; });
    d->dispatchEvent("x");
    EXPECT_EQ(d, nullptr);
    // The second listener belonged to the destroyed dispatcher and is not called.
    EXPECT_EQ(after, 0);
}

TEST(EventDispatcher, HandlerMayRemoveItselfWhileRunning) {
    EventDispatcher d;
    platform::ListenerId self = 0;
    std::string seen;
    self = d.addEventListener("x", [&, tag = std::string("kept")](Event&) {
        d.removeEventListener(self);
        seen = tag; // the closure's state is still valid after its removal
    });
    d.dispatchEvent("x");
    d.dispatchEvent("x");
    EXPECT_EQ(seen, "kept");
    EXPECT_FALSE(d.hasEventListener("x"));
}
