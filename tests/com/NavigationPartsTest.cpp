#include "TestSupport.h"
#include "com/App.h"
#include "com/Outils/FontManager.h"
#include "com/Outils/ViewBtnBase.h"
#include "com/Project/Views/Header.h"
#include "com/Project/Views/PopupPsp.h"
#include "platform/ArtLibrary.h"
#include "platform/ScriptDriver.h"
#include "platform/Unicode.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"

#include <gtest/gtest.h>

namespace {
// A started app (tables filled) on a stage of the given size, its screen removed, so that a part
// can be tried alone.
struct Started {
    platform::Runtime rt;
    std::shared_ptr<App> app = std::make_shared<App>();
    Started(double w, double h) : rt(w, h, true) {
        testing_support::useShippedPackage();
        if (!platform::FontRegistry::installed())
            platform::FontRegistry::install(std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/fonts");
        platform::PangoTextLayout::registerEngine();
        platform::Services::instance().reset();
        rt.stage().addChild(app);
        rt.wait(1100);
        app->ChangeView("none");
    }
    ~Started() { platform::Services::instance().reset(); }
};

std::shared_ptr<Header> header(Started& s, const std::string& type, const std::string& title) {
    auto h = std::make_shared<Header>(type, title);
    s.rt.stage().addChild(h);
    return h;
}
} // namespace

TEST(Header, TitlesThatFitAreWholeAndHopelessOnesShowOnlyTheEllipsis) {
    struct Case {
        double stageW;
        const char* title;
        const char* shown;
        bool logo;
    };
    const Case cases[] = {
        {1080, "Les pronoms", "Les pronoms", true},
        {200, "Anticonstitutionnellement", " ...", false},
        {150, "Une règle de grammaire", " ...", false},
    };
    for (const auto& c : cases) {
        Started s(c.stageW, 1920);
        auto h = header(s, "ssMenu", c.title);
        EXPECT_EQ(h->title()->text(), c.shown) << c.title << " on " << c.stageW;
        EXPECT_EQ(h->logoPanel()->visible(), c.logo) << c.title << " on " << c.stageW;
    }
}

// A cut title keeps the words whose following space starts left of the stage width less the
// margin, measured on the stage: at scale 2 the words are twice as wide.
TEST(Header, LongTitlesAreCutAfterTheLastWordThatFits) {
    const std::string title = "V21 - L'impératif et les pronoms : dimmi, fallo";
    for (double ratio : {1.0, 2.0}) {
        double W = 520 * ratio;
        Started s(W, 1920);
        s.app->RatioBar = ratio;
        auto h = header(s, "ssMenu", title);
        std::string shown = h->title()->text();
        ASSERT_GE(shown.size(), 4u);
        EXPECT_EQ(shown.substr(shown.size() - 4), " ...");
        std::string kept = shown.substr(0, shown.size() - 4);
        ASSERT_EQ(title.compare(0, kept.size(), kept), 0) << shown;
        ASSERT_EQ(title[kept.size()], ' ') << "cut at a space";
        EXPECT_FALSE(h->logoPanel()->visible());
        // Measure the whole title as the header lays it out.
        platform::TextFormat f;
        f.font = "Carbone";
        f.size = 30;
        auto whole = FontManager::getInstance().getTextFieldTF(title, -1, -1, &f);
        auto leftOf = [&](std::size_t i) {
            return 70 * ratio + whole->getCharBoundaries(static_cast<int>(i)).x * ratio;
        };
        std::u32string t32 = platform::Unicode::toU32(title);
        std::size_t cut = platform::Unicode::toU32(kept).size();
        EXPECT_LE(leftOf(cut), W - 25 * ratio);
        std::size_t next = t32.find(U' ', cut + 1);
        ASSERT_NE(next, std::u32string::npos);
        EXPECT_GT(leftOf(next), W - 25 * ratio) << "ratio " << ratio;
    }
}

TEST(Header, TurningThePhoneBringsBackTheWholeTitleAndTheLogo) {
    Started s(400, 1000);
    auto h = header(s, "Activite", "V21 - L'impératif et les pronoms : dimmi, fallo");
    EXPECT_NE(h->title()->text().find(" ..."), std::string::npos);
    s.rt.stage().setSize(1600, 1000);
    h->Resize();
    EXPECT_EQ(h->title()->text(), "V21 - L'impératif et les pronoms : dimmi, fallo");
    EXPECT_TRUE(h->logoPanel()->visible());
}

TEST(Header, TheMenuHeaderHasNoHomeButtonNorLogoPanel) {
    Started s(1080, 1920);
    auto h = header(s, "Menu", "");
    EXPECT_EQ(h->logoPanel(), nullptr);
    EXPECT_EQ(h->title()->text(), "Grammatica italien A1-A2");
    EXPECT_TRUE(platform::ScriptDriver::findByName(s.rt.stage(), "home").empty());
}

TEST(PopupPsp, ShrinksOnANarrowStageAndSticksToTheTopOfALowOne) {
    struct Case {
        double w, h, ratio, scale;
    };
    const Case cases[] = {
        {1920, 1500, 1, 1},                    // wide enough: the interface scale
        {600, 1500, 1, (600 - 50) / 852.0},    // narrow: keeps 25 on each side
        {1000, 1500, 2, (1000 - 100) / 852.0}, // narrow at scale 2
    };
    for (const auto& c : cases) {
        Started s(c.w, c.h);
        s.app->RatioBar = c.ratio;
        auto popup = std::make_shared<PopupPsp>();
        s.rt.stage().addChild(popup);
        EXPECT_DOUBLE_EQ(popup->scalePopup(), c.scale) << c.w;
        platform::Rect panel = popup->childAt(0)->getBounds(nullptr);
        EXPECT_NEAR(panel.x, (c.w - panel.w) / 2, 1e-6);
        EXPECT_GE(panel.x, 25 * c.ratio - 1e-6);
    }
    Started low(1920, 300);
    auto popup = std::make_shared<PopupPsp>();
    low.rt.stage().addChild(popup);
    EXPECT_NEAR(popup->childAt(0)->getBounds(nullptr).y, 0, 1e-6) << "the panel's top at the stage's top";
}

namespace {
struct ButtonLog {
    std::vector<std::string> events;
    void watch(ViewBtnBase& b) {
        for (const char* e :
             {ViewBtnBase::EVENT_SELECT, ViewBtnBase::EVENT_UNSELECT, ViewBtnBase::EVENT_PRESS,
              ViewBtnBase::EVENT_RELEASE, ViewBtnBase::EVENT_ROLL_OVER, ViewBtnBase::EVENT_ROLL_OUT})
            b.addEventListener(e, [this, e](platform::Event&) { events.push_back(e); });
    }
};

// Which of the three pieces of artwork shows.
std::string shown(const ViewBtnBase& b) {
    for (const auto& c : b.children())
        if (auto* art = dynamic_cast<platform::Artwork*>(c.get()); art && art->visible())
            return art->symbolName();
    return "";
}
} // namespace

TEST(ViewBtnBase, PushButtonPressedDraggedOffAndReleasedOutsideSignalsNoRelease) {
    Started s(800, 600);
    auto b = std::make_shared<ViewBtnBase>("psp", "btnClosePsp", "btn_Home_off");
    s.rt.stage().addChild(b);
    b->Active();
    ButtonLog log;
    log.watch(*b);
    s.rt.stage().pointerDown(10, 10);
    EXPECT_EQ(shown(*b), "btnClosePsp");
    s.rt.stage().pointerMove(500, 500);
    s.rt.stage().pointerUp(500, 500);
    EXPECT_EQ(shown(*b), "psp");
    EXPECT_EQ(log.events, (std::vector<std::string>{"EVENT_ROLL_OVER", "EVENT_PRESS", "EVENT_ROLL_OUT"}));
    log.events.clear();
    s.rt.stage().pointerDown(10, 10);
    s.rt.stage().pointerUp(10, 10);
    EXPECT_EQ(log.events, (std::vector<std::string>{"EVENT_ROLL_OVER", "EVENT_PRESS", "EVENT_RELEASE"}));
    EXPECT_EQ(shown(*b), "btn_Home_off") << "hover after the release";
    b->UnActive();
    EXPECT_EQ(shown(*b), "psp") << "switching off leaves the hover state";
    log.events.clear();
    s.rt.stage().pointerDown(10, 10);
    s.rt.stage().pointerUp(10, 10);
    EXPECT_TRUE(log.events.empty()) << "an inactive button is deaf";
}

TEST(ViewBtnBase, SelectableButtonStaysPressedAndOnlyCodeReleasesIt) {
    Started s(800, 600);
    auto b = std::make_shared<ViewBtnBase>("psp", "btnClosePsp", "btn_Home_off", "Choix", true);
    s.rt.stage().addChild(b);
    b->Active();
    ButtonLog log;
    log.watch(*b);
    s.rt.stage().pointerDown(10, 10);
    s.rt.stage().pointerUp(10, 10);
    s.rt.stage().pointerMove(500, 500);
    s.rt.stage().pointerMove(10, 10);
    s.rt.stage().pointerDown(10, 10);
    EXPECT_TRUE(b->selected());
    EXPECT_EQ(shown(*b), "btnClosePsp");
    EXPECT_EQ(log.events, (std::vector<std::string>{"EVENT_ROLL_OVER", "EVENT_SELECT"}));
    b->setSelected(true);
    b->setSelected(false);
    b->setSelected(false);
    EXPECT_EQ(log.events.back(), "EVENT_UNSELECT");
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "EVENT_SELECT"), 1);
    EXPECT_EQ(shown(*b), "psp");
}

TEST(ViewBtnBase, LabelFormatsByState) {
    Started s(800, 600);
    platform::TextFormat off;
    off.font = "Lato";
    off.size = 20;
    off.color = 0x123456;
    auto only = std::make_shared<ViewBtnBase>("psp", "btnClosePsp", "btn_Home_off", "Texte", false, &off);
    auto plain = std::make_shared<ViewBtnBase>("psp", "btnClosePsp", "btn_Home_off", "Texte");
    for (auto& b : {only, plain}) {
        s.rt.stage().addChild(b);
        b->Active();
    }
    auto label = [](const ViewBtnBase& b) {
        for (const auto& c : b.children())
            if (auto* tf = dynamic_cast<platform::TextField*>(c.get())) return tf;
        return static_cast<platform::TextField*>(nullptr);
    };
    s.rt.stage().pointerDown(10, 10);
    ASSERT_TRUE(label(*only));
    // With only a normal format, the label keeps it in every state.
    EXPECT_EQ(label(*only)->textFormatAt(0).color, 0x123456u);
    EXPECT_EQ(label(*plain)->textFormatAt(0).color, 0xFFFFFFu) << "pressed default: white";
    s.rt.stage().pointerUp(10, 10);
    EXPECT_EQ(label(*plain)->textFormatAt(0).color, 0x000000u) << "hover default: black";
    EXPECT_EQ(label(*plain)->textFormatAt(0).font, "SegoeUIBold");
}
