#include "TestSupport.h"
#include "com/App.h"
#include "com/Project/Views/Activite.h"
#include "com/Project/Views/Footer.h"
#include "com/Project/Views/Header.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"

#include <gtest/gtest.h>

// On a phone held sideways the header, the footer and its command button take at most a third
// of the stage's height, whether the app started upright or lying down; at 1920 x 1080 with
// ordinary pixels they keep their usual sizes. The footer's reach and bar height, by which the
// activity keeps its content clear, say where the footer and its button are drawn.

namespace {
template <class T> T* childOf(platform::Node& node) {
    for (const auto& c : node.children())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
} // namespace

TEST(LandscapeBars, APhoneLyingDownGivesTheBarsAtMostAThirdOfItsHeight) {
    struct Case {
        double w, h, pixelRatio;
        bool startedUpright;
        bool compact;
    };
    const Case cases[] = {
        {2532, 1170, 3, false, true},   {2532, 1170, 3, true, true}, {2400, 1080, 2.75, false, true},
        {2400, 1080, 2.75, true, true}, {844, 390, 1, false, true},  {1920, 1080, 1, false, false},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)) + " at " +
                                 std::to_string(c.pixelRatio) + (c.startedUpright ? ", turned" : "");
        testing_support::useShippedPackage();
        if (!platform::FontRegistry::installed())
            platform::FontRegistry::install(std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/fonts");
        platform::PangoTextLayout::registerEngine();
        platform::Runtime rt(c.startedUpright ? c.h : c.w, c.startedUpright ? c.w : c.h, true);
        rt.stage().setPixelRatio(c.pixelRatio);
        auto app = std::make_shared<App>();
        app->FirstLauch = false;
        rt.stage().addChild(app);
        rt.wait(1100);
        rt.stage().setSize(c.w, c.h);
        app->SetCurrentIdTheme(2);
        app->ChangeView("Activite", 0);
        rt.wait(200);
        auto* activity = dynamic_cast<Activite*>(app->current().get());
        ASSERT_NE(activity, nullptr) << what;
        Header* header = childOf<Header>(*activity);
        Footer* footer = childOf<Footer>(*activity);
        ASSERT_TRUE(header && footer) << what;

        EXPECT_EQ(footer->compact(), c.compact) << what;
        if (c.compact) {
            EXPECT_LE(header->barHeight() + footer->reach(), c.h / 3) << what;
        } else {
            const double ratio = app->RatioBar;
            EXPECT_DOUBLE_EQ(header->barHeight(), 60 * ratio) << what;
            EXPECT_DOUBLE_EQ(footer->barHeight(), 60 * ratio) << what;
            EXPECT_DOUBLE_EQ(footer->reach(), (60 + 97) * ratio) << what;
        }

        // What is drawn lies where the bars' sizes say.
        auto bounds = [&](const std::string& name) {
            auto found = platform::ScriptDriver::findByName(rt.stage(), name);
            return found.empty() ? platform::Rect{} : found.front()->getBounds(nullptr);
        };
        const platform::Rect button = bounds("btnValiderRose");
        EXPECT_GE(button.y, c.h - footer->reach() - 0.5) << what;
        EXPECT_LE(button.bottom(), c.h + 0.5) << what;
        EXPECT_LE(bounds("home").bottom(), header->barHeight() + 0.5) << what;
        const platform::Rect counter = bounds("numQuestion");
        EXPECT_GE(counter.y, c.h - footer->barHeight() - 0.5) << what;
        if (c.compact) {
            // The button between the counter and the score box, none over the other.
            EXPECT_GT(button.x, counter.right()) << what;
            EXPECT_LT(button.right(), c.w - 280 * header->barHeight() / 60) << what;
        }
        app->ChangeView("none");
    }
}
