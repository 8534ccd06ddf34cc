#include "com/App.h"
#include "Finger.h"
#include "TestSupport.h"
#include "com/Outils/LanguesManager.h"
#include "com/Project/Manager/ConfigManager.h"
#include "com/Project/Manager/ScoreManager.h"
#include "com/Project/Manager/StructureManager.h"
#include "com/Project/Views/Activite.h"
#include "com/Project/Views/Menu.h"

#include <gtest/gtest.h>

using platform::Services;

TEST(App, RatioFitsBothSidesOfTheStageAndNeverFallsBelowOne) {
    struct Case {
        double w, h, ratio;
    };
    const Case cases[] = {
        {1280, 720, 1},             // landscape lower than 768
        {1152, 2048, 2},            // portrait twice 576 x 1024
        {3000, 1536, 2},            // landscape twice 768, wider than 1024 x 2
        {1000, 1000, 1},            // square: the portrait rule
        {1080, 1920, 1.875},        // 16:9: the height and the width agree
        {1920, 1080, 1.40625},      // the same phone turned: the height rules
        {1536, 2048, 2},            // 4:3 upright: the height rules
        {2048, 1536, 2},            // 4:3 lying down: both agree
        {1080, 2048, 1.875},        // taller than 16:9: the width rules
        {1170, 2532, 1170 / 576.0}, // 19.5:9 (390 x 844 CSS px at 3)
        {720, 1600, 1.25},          // 20:9
        {1440, 3200, 2.5},          // 20:9
        {2532, 1170, 1170 / 768.0}, // 19.5:9 lying down: the height rules
        {3200, 1440, 1.875},        // 20:9 lying down
        {2400, 768, 1},             // a wide strip lying down
        {1500, 1000, 1000 / 768.0}, // 3:2 lying down
        {1900, 1200, 1200 / 768.0}, // 16:10 lying down
        {1024, 500, 1},             // lower than 768 but wide: never below 1
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(App::ComputeRatio(c.w, c.h), c.ratio) << c.w << "x" << c.h;
}

namespace {
struct Started {
    platform::Runtime rt{1080, 1920, true};
    std::shared_ptr<App> app = std::make_shared<App>();
    Started() {
        testing_support::useShippedPackage();
        Services::instance().reset();
        rt.stage().addChild(app);
    }
    ~Started() { Services::instance().reset(); }
};
} // namespace

TEST(App, StartsAfterOneSecondWithTheTablesFilledAndTheMenuShown) {
    Started s;
    EXPECT_TRUE(Services::instance().keepAwake());
    s.rt.stage().setSize(1080, 1900); // before the first screen: nothing to lay out
    s.rt.wait(990);
    EXPECT_EQ(s.app->current(), nullptr) << "nothing before the one-second wait";
    EXPECT_DOUBLE_EQ(s.app->RatioBar, 1);
    s.rt.wait(200);
    ASSERT_NE(s.app->current(), nullptr);
    EXPECT_EQ(s.app->current()->className(), "Menu");
    EXPECT_DOUBLE_EQ(s.app->RatioBar, 1900.0 / 1024);

    EXPECT_EQ(LanguesManager::getInstance().getTextById("ID2"), "Exercice terminé");
    EXPECT_EQ(LanguesManager::getInstance().getTextById("ID3"), "Votre score\u00A0:");
    EXPECT_EQ(LanguesManager::getInstance().getTextById("ID7"), "En Savoir plus");
    EXPECT_EQ(ConfigManager::getInstance().getColor("colorCategorie1c"), 0x64B0E3u);
    EXPECT_EQ(ConfigManager::getInstance().getTitle(), LanguesManager::getInstance().getTextById("ID1"));
    auto& structure = StructureManager::getInstance();
    ASSERT_EQ(structure.GetNbTheme(), 6);
    const std::size_t sizes[] = {22, 17, 22, 6, 5, 9};
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(structure.GetAllRegleByIdTheme(t).size(), sizes[t]);
        EXPECT_EQ(ScoreManager::getInstance().GetScoreByIdTheme(t),
                  std::vector<std::string>(sizes[t], "-/10"));
    }
}

TEST(App, RotationAfterStartKeepsTheRatio) {
    Started s;
    s.rt.wait(1100);
    double ratio = s.app->RatioBar;
    s.rt.stage().setSize(1920, 1080);
    EXPECT_DOUBLE_EQ(s.app->RatioBar, ratio);
}

TEST(App, ChangeViewAlwaysMakesAFreshScreen) {
    Started s;
    s.rt.wait(1100);
    auto first = s.app->current();
    s.app->ChangeView("Menu");
    EXPECT_NE(s.app->current(), first);
    EXPECT_EQ(first->parent(), nullptr) << "the old screen left the tree";
    s.app->ChangeView("Activite", 4);
    auto act = std::dynamic_pointer_cast<Activite>(s.app->current());
    ASSERT_TRUE(act);
    EXPECT_EQ(act->GetIdRegle(), 4);
    EXPECT_EQ(s.app->numChildren(), 1u);
    s.app->ChangeView("Nowhere");
    EXPECT_EQ(s.app->current(), nullptr);
    EXPECT_EQ(s.app->numChildren(), 0u);
}

// The phone's back key, like the desktop's escape key, goes back one screen and closes the about
// popup; it leaves only from the theme menu. The home key leaves from anywhere; the menu and
// search keys do nothing.
TEST(App, BackGoesBackOneScreenAndLeavesFromTheThemeMenuHomeAlwaysLeaves) {
    struct Case {
        const char* from;
        bool popup;
        const char* to; // nullptr: the app exits
    };
    const Case cases[] = {
        {"Activite", false, "ssMenu"},
        {"ssMenu", false, "Menu"},
        {"Menu", true, "Menu"},
        {"Menu", false, nullptr},
    };
    for (auto key : {platform::Key::Back, platform::Key::Escape}) {
        for (const auto& c : cases) {
            Started s;
            s.rt.wait(1100);
            // The first theme menu of a run shows the about popup by itself.
            if (!c.popup) {
                s.app->SetCurrentIdTheme(2);
                s.app->ChangeView(c.from, 3);
            }
            ASSERT_EQ(s.app->current()->className(), c.from);
            testing_support::Finger finger(s.rt);
            finger.key(platform::Key::Menu);
            finger.key(platform::Key::Search);
            finger.key(key);
            const std::string what = std::string(c.from) + (c.popup ? " with its popup" : "");
            if (!c.to) {
                EXPECT_EQ(Services::instance().exitCode(), 0) << what;
                EXPECT_FALSE(Services::instance().keepAwake()) << what;
                continue;
            }
            EXPECT_FALSE(Services::instance().exitCode()) << what;
            ASSERT_NE(s.app->current(), nullptr) << what;
            EXPECT_EQ(s.app->current()->className(), c.to) << what;
            if (auto* menu = dynamic_cast<Menu*>(s.app->current().get())) {
                EXPECT_FALSE(menu->popupOpen()) << what;
            }
        }
    }
    for (const char* screen : {"Activite", "ssMenu", "Menu"}) {
        Started s;
        s.rt.wait(1100);
        s.app->ChangeView(screen, 0);
        testing_support::Finger(s.rt).key(platform::Key::Home);
        EXPECT_EQ(Services::instance().exitCode(), 0) << screen;
        EXPECT_FALSE(Services::instance().keepAwake()) << screen;
    }
}

TEST(App, BackgroundMutesAndForegroundRestoresTheSound) {
    Started s;
    s.rt.stage().deactivate();
    EXPECT_DOUBLE_EQ(Services::instance().volume(), 0);
    s.rt.stage().activate();
    EXPECT_DOUBLE_EQ(Services::instance().volume(), 1);
}

TEST(App, BrokenContentStopsStartUpAtThatStep) {
    testing_support::TraceCatcher trace;
    platform::Runtime rt(800, 1200, true);
    testing_support::TempPackage pkg;
    pkg.write("Ressources/xml/msgTxt.xml", "<MsgTxt/>");
    pkg.write("Ressources/xml/config.xml", "<data><title>");
    pkg.write("Ressources/xml/menu.xml", "<data/>");
    auto app = std::make_shared<App>();
    rt.stage().addChild(app);
    rt.wait(3000);
    EXPECT_EQ(app->current(), nullptr);
    EXPECT_TRUE(trace.contains("[ConfigManager] cannot parse Ressources/xml/config.xml"));
    EXPECT_FALSE(trace.contains("[StructureManager] load url")) << "the menu is never asked for";
    testing_support::Finger(rt).key(platform::Key::Back);
    EXPECT_EQ(Services::instance().exitCode(), 0) << "the back key still leaves";
    Services::instance().reset();
}

TEST(App, ARootTakenOffTheStageNoLongerAnswersIt) {
    Started s;
    s.rt.wait(1100);
    s.rt.stage().removeChild(s.app.get());
    s.app.reset();
    // Under the sanitizers these would touch the destroyed root if its listeners stayed.
    s.rt.stage().setSize(800, 600);
    s.rt.stage().keyDown(platform::Key::Back);
    s.rt.stage().deactivate();
    EXPECT_FALSE(Services::instance().exitCode());
}
