#include "Finger.h"
#include "com/ActivityFixture.h"
#include "com/Project/Views/Menu.h"
#include "com/Project/Views/ssMenu.h"

#include <gtest/gtest.h>

using testing_support::Player;

// A turn of the screen while the finger is down ends the gesture: lifting the finger afterwards
// over a rule or a theme opens nothing, whether the finger was scrolling or not.
TEST(Gestures, AResizeDuringAPressOpensNothingOnTheLift) {
    testing_support::useShippedPackage();
    struct Case {
        const char* screen;
        bool scroll;
    };
    const Case cases[] = {{"ssMenu", true}, {"ssMenu", false}, {"Menu", false}};
    for (const auto& c : cases) {
        Player p;
        p.app->SetCurrentIdTheme(0);
        p.app->ChangeView(c.screen);
        p.rt.wait(100);
        auto* before = p.app->current().get();
        ASSERT_TRUE(before) << c.screen;
        auto target = p.find(c.screen == std::string("Menu") ? "btnCategorie3" : "4");
        ASSERT_TRUE(target) << c.screen;
        testing_support::Finger finger(p.rt);
        finger.press(*target);
        platform::Point start = finger.position();
        if (c.scroll) finger.moveTo({start.x, start.y - 300}, 10, 170);
        auto& stage = p.rt.stage();
        stage.setSize(stage.stageWidth() + 1, stage.stageHeight());
        p.rt.frame();
        // Back over the same control at its new place, and lifted there.
        target = p.find(c.screen == std::string("Menu") ? "btnCategorie3" : "4");
        ASSERT_TRUE(target);
        finger.moveTo(testing_support::Finger::centreOf(*target), c.scroll ? 10 : 1, 170);
        finger.release();
        finger.wait(300);
        EXPECT_EQ(p.app->current().get(), before) << c.screen << (c.scroll ? " scrolled" : "");
        // The next tap works as ever.
        ASSERT_TRUE(p.tap(c.screen == std::string("Menu") ? "btnCategorie3" : "4"));
        p.rt.wait(300);
        EXPECT_NE(p.app->current().get(), before) << c.screen;
    }
}
