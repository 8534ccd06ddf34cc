/*
 * Checks how a stage turns raw pointer and key input into events on nodes. The stage finds the
 * node under the pointer, sends the event there and lets it climb through the ancestors; it also
 * remembers the pressed node and the one under the pointer between calls, which gives the over,
 * out and release-outside events. Most tests record or count what arrives in listeners, then feed
 * in positions in the order a real pointer would. Several change the tree or the listeners while
 * an event or a press is still under way.
 */
#include "TestSupport.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::box;

using platform::Event;
using platform::Node;
using platform::Stage;
namespace ev = platform::events;

namespace {
struct Fixture {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(300, 300);
    std::vector<std::string> log;
    // Each entry reads as the node whose listener runs, the event type, then the node that was
    // hit. The listener keeps the fixture's address and the type pointer, so both must outlive any
    // event sent.
    void record(const std::shared_ptr<Node>& n, const char* type) {
        n->addEventListener(type, [this, type](Event& e) {
            log.push_back(e.currentTarget->name() + ":" + type + "@" + e.target->name());
        });
    }
};
} // namespace

TEST(StageInput, PointerEventsClimbFromTheTargetToTheStage) {
    Fixture f;
    auto screen = box(0, 0, 300, 300, "screen");
    auto button = box(10, 10, 50, 50, "button");
    screen->addChild(button);
    f.stage->addChild(screen);
    f.stage->setName("stage");
    for (auto n : {button, screen})
        f.record(n, ev::MOUSE_DOWN);
    // The stage is recorded apart from the loop because the braced list there needs elements of a
    // single pointer type.
    f.record(f.stage, ev::MOUSE_DOWN);
    f.stage->pointerDown(20, 20);
    EXPECT_EQ(f.log, (std::vector<std::string>{"button:mouseDown@button", "screen:mouseDown@button",
                                               "stage:mouseDown@button"}));
}

TEST(StageInput, ReleaseOutsideGoesToThePressedNodeOnly) {
    Fixture f;
    auto a = box(0, 0, 50, 50, "a");
    auto b = box(100, 0, 50, 50, "b");
    f.stage->addChild(a);
    f.stage->addChild(b);
    for (auto n : {a, b}) {
        f.record(n, ev::MOUSE_UP);
        f.record(n, ev::RELEASE_OUTSIDE);
        f.record(n, ev::MOUSE_OUT);
        f.record(n, ev::MOUSE_OVER);
    }
    // No move came before the press, so the press itself must first report the pointer as being
    // over the first box.
    f.stage->pointerDown(10, 10);
    f.stage->pointerMove(120, 10);
    // The release falls on the second box, which gets the ordinary up event although it was never
    // pressed. The pressed box then hears of a release outside, and no up event of its own.
    f.stage->pointerUp(120, 10);
    EXPECT_EQ(f.log, (std::vector<std::string>{"a:mouseOver@a", "a:mouseOut@a", "b:mouseOver@b",
                                               "b:mouseUp@b", "a:releaseOutside@a"}));
}

TEST(StageInput, HandlerMayTearDownTheScreenItRunsIn) {
    Fixture f;
    auto screen = box(0, 0, 300, 300, "screen");
    auto button = box(10, 10, 50, 50, "button");
    // Watches the button without owning it, to tell when its last owner has let go.
    std::weak_ptr<Node> watch = button;
    screen->addChild(button);
    f.stage->addChild(screen);
    bool screenSaw = false;
    button->addEventListener(ev::MOUSE_UP, [&](Event&) {
        screen->removeChildren();
        f.stage->removeChildren();
        // These are the test's own handles, captured by reference. With the tree emptied as well,
        // only the running dispatch can still keep the two nodes alive.
        screen.reset();
        button.reset();
        // The dispatch still holds the path: the node is alive until the event has climbed.
        EXPECT_FALSE(watch.expired());
    });
    screen->addEventListener(ev::MOUSE_UP, [&](Event&) { screenSaw = true; });
    f.stage->pointerDown(20, 20);
    f.stage->pointerUp(20, 20);
    // Once the dispatch has returned and dropped its path, nothing may hold the button any longer.
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(screenSaw) << "ancestors on the path still receive the event they were on";
}

TEST(StageInput, ListenerRemovedFromAnAncestorByAnEarlierHandlerIsSkipped) {
    Fixture f;
    auto screen = box(0, 0, 300, 300, "screen");
    auto button = box(10, 10, 50, 50, "button");
    screen->addChild(button);
    f.stage->addChild(screen);
    int screenCalls = 0;
    auto id = screen->addEventListener(ev::MOUSE_DOWN, [&](Event&) { ++screenCalls; });
    // The button's listener runs first and removes one that the same event has not reached yet. A
    // list of listeners gathered for the whole path beforehand would still call it.
    button->addEventListener(ev::MOUSE_DOWN, [&](Event&) { screen->removeEventListener(id); });
    f.stage->pointerDown(20, 20);
    EXPECT_EQ(screenCalls, 0);
}

TEST(StageInput, HandCursorFollowsButtonModeOfTheNodeOrAnAncestor) {
    Fixture f;
    auto row = box(0, 0, 100, 40, "row");
    auto title = box(5, 5, 30, 30, "title");
    row->addChild(title);
    row->setButtonMode(true);
    f.stage->addChild(row);
    // The point hits the title, which has no button mode of its own; the hand comes from the row
    // above it in the tree.
    f.stage->pointerMove(10, 10);
    EXPECT_TRUE(f.stage->handCursor());
    f.stage->pointerMove(200, 200);
    EXPECT_FALSE(f.stage->handCursor());
}

TEST(StageInput, KeysReachTheStageAndNodesLeavingAreForgotten) {
    Fixture f;
    std::vector<int> keys;
    f.stage->addEventListener(ev::KEY_DOWN, [&](Event& e) { keys.push_back(e.key); });
    f.stage->keyDown(platform::Key::Back);
    f.stage->keyDown(platform::Key::Menu);
    EXPECT_EQ(keys, (std::vector<int>{static_cast<int>(platform::Key::Back),
                                      static_cast<int>(platform::Key::Menu)}));

    auto a = box(0, 0, 50, 50, "a");
    f.stage->addChild(a);
    int upsAfterRemoval = 0;
    a->addEventListener(ev::RELEASE_OUTSIDE, [&](Event&) { ++upsAfterRemoval; });
    f.stage->pointerDown(10, 10);
    // The node leaves between press and release. Had the stage kept it as the pressed node, the
    // release, which now finds nothing there, would count as outside and reach its listener.
    a->removeFromParent();
    f.stage->pointerUp(10, 10);
    EXPECT_EQ(upsAfterRemoval, 0) << "a node removed during a press gets nothing more";
}
