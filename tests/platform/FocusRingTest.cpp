#include "TestSupport.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

using testing_support::box;

using platform::Key;
using platform::Node;
using platform::NodePtr;
using platform::Stage;
namespace ev = platform::events;

namespace {
// A screen of three buttons side by side, the last its default one, counting the taps each gets.
struct Screen {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 200);
    NodePtr first = button(20, "first");
    NodePtr second = button(150, "second");
    NodePtr fallback = button(280, "fallback");
    std::map<std::string, int> taps;

    Screen() {
        for (const NodePtr& n : {first, second, fallback}) {
            stage->addChild(n);
            n->addEventListener(ev::MOUSE_UP, [this, name = n->name()](platform::Event&) { ++taps[name]; });
        }
        stage->focusRing().setDefaultButton(fallback);
    }
    static NodePtr button(double x, const std::string& name) {
        NodePtr n = box(x, 50, 100, 100, name);
        n->setButtonMode(true);
        return n;
    }
    void tap(double x, double y) {
        stage->pointerDown(x, y);
        stage->pointerUp(x, y);
        stage->enterFrame();
    }
    void key(Key k) {
        stage->keyDown(k);
        stage->enterFrame();
    }
    NodePtr ring() const {
        for (const NodePtr& c : stage->children())
            if (c->name() == "focusRing") return c;
        return nullptr;
    }
    // The ring is drawn, around the node.
    bool ringAround(const NodePtr& n) const {
        NodePtr r = ring();
        if (!r) return false;
        const platform::Rect a = r->getBounds(nullptr), b = n->getBounds(nullptr);
        return a.x < b.x && a.y < b.y && a.x + a.w > b.x + b.w && a.y + a.h > b.y + b.h;
    }
};
} // namespace

// The keyboard's own press keeps the ring where it is: Enter again presses the same control.
TEST(FocusRing, EnterPressesTheControlInTheRingAgainAndAgain) {
    Screen s;
    s.key(Key::Tab);
    ASSERT_TRUE(s.ringAround(s.first));
    s.key(Key::Enter);
    s.key(Key::Enter);
    EXPECT_EQ(s.taps["first"], 2);
    EXPECT_EQ(s.taps["fallback"], 0);
    EXPECT_TRUE(s.ringAround(s.first));
}

// A press of the finger or the mouse hides the ring: Enter then presses the default button and
// Space nothing, whether the press landed on a control or beside all of them.
TEST(FocusRing, APointerPressHidesTheRing) {
    const struct {
        const char* where;
        double x, y;
    } presses[] = {{"on another control", 200, 100}, {"on no control", 200, 190}};
    for (const auto& p : presses) {
        Screen s;
        s.key(Key::Tab);
        ASSERT_TRUE(s.ringAround(s.first)) << p.where;
        s.tap(p.x, p.y);
        EXPECT_FALSE(s.ring()) << p.where;
        const int before = s.taps["second"];
        s.key(Key::Space);
        EXPECT_EQ(s.taps["first"], 0) << p.where << ": space presses nothing";
        s.key(Key::Enter);
        EXPECT_EQ(s.taps["first"], 0) << p.where;
        EXPECT_EQ(s.taps["second"], before) << p.where;
        EXPECT_EQ(s.taps["fallback"], 1) << p.where << ": enter presses the default button";
        EXPECT_FALSE(s.ring()) << p.where;
    }
}

// After a pointer press, Tab, Shift+Tab or an arrow shows the ring again on the control it held;
// the next Tab goes on from there.
TEST(FocusRing, AKeyShowsTheRingAgainWhereItStood) {
    for (Key k : {Key::Tab, Key::BackTab, Key::Left, Key::Right, Key::Up, Key::Down}) {
        const int code = static_cast<int>(k);
        Screen s;
        s.key(Key::Tab);
        s.key(Key::Tab);
        ASSERT_TRUE(s.ringAround(s.second));
        s.tap(10, 10);
        ASSERT_FALSE(s.ring());
        s.key(k);
        EXPECT_TRUE(s.ringAround(s.second)) << "key " << code;
        s.key(Key::Enter);
        EXPECT_EQ(s.taps["second"], 1) << "key " << code;
        s.key(Key::Tab);
        EXPECT_TRUE(s.ringAround(s.fallback)) << "key " << code;
    }
}

// When the control the ring held has gone meanwhile, Tab starts from the first control.
TEST(FocusRing, TabAfterAPressStartsOverWhenTheControlIsGone) {
    Screen s;
    s.key(Key::Tab);
    s.key(Key::Tab);
    s.tap(10, 10);
    s.stage->removeChild(s.second.get());
    s.key(Key::Tab);
    EXPECT_TRUE(s.ringAround(s.first));
}
