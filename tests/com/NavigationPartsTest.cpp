#include "TestSupport.h"
#include "com/App.h"
#include "com/Outils/FontManager.h"
#include "com/Outils/ViewBtnBase.h"
#include "com/Project/Views/Header.h"
#include "com/Project/Views/PopupPsp.h"
#include "platform/drawing/ArtLibrary.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/text/Unicode.h"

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

// A title that does not fit shrinks down to 80 % of its size, then takes two lines at that size,
// and only then is cut after a word with " ..."; it never goes under the least readable size, nor
// beyond the right margin or out of the bar.
TEST(Header, ATitleShrinksThenTakesTwoLinesThenIsCut) {
    using Step = HeaderTitle::Step;
    const std::string v21 = "V21 - L'impératif et les pronoms : dimmi, fallo";
    struct Case {
        const char* type;
        std::string title;
        double stageW, ratio, pixelRatio;
        Step step;
        bool logo;
        const char* cut; // the text shown when cut
    };
    const Case cases[] = {
        {"ssMenu", "Les pronoms", 1080, 1, 1, Step::Whole, true, nullptr},
        {"Activite", v21, 1000, 1, 1, Step::Whole, true, nullptr},
        {"Activite", v21, 600, 1, 1, Step::Shrunk, false, nullptr},
        {"Activite", v21, 1200, 2, 1, Step::Shrunk, false, nullptr},
        {"Activite", v21, 400, 1, 1, Step::TwoLines, false, nullptr},
        {"Activite", v21, 300, 1, 1, Step::Cut, false, "V21 - L'impératif et les pronoms : ..."},
        {"ssMenu", v21, 700, 1, 1, Step::Shrunk, false, nullptr},
        {"ssMenu", v21, 450, 1, 1, Step::TwoLines, false, nullptr},
        {"ssMenu", v21, 600, 2, 1, Step::Cut, false, "V21 - L'impératif et les ..."},
        // 12 CSS px at 3 stage pixels each: the title shrinks no further than 36 pixels.
        {"Activite", v21, 700, 1.5, 3, Step::TwoLines, false, nullptr},
        {"ssMenu", "Anticonstitutionnellement", 200, 1, 1, Step::Cut, false, " ..."},
        {"ssMenu", "Une règle de grammaire", 150, 1, 1, Step::Cut, false, " ..."},
    };
    for (const auto& c : cases) {
        const std::string what =
            std::string(c.type) + " \"" + c.title + "\" on " + std::to_string(int(c.stageW));
        Started s(c.stageW, 1920);
        s.app->RatioBar = c.ratio;
        s.rt.stage().setPixelRatio(c.pixelRatio);
        auto h = header(s, c.type, c.title);
        const auto& tf = h->title();
        EXPECT_EQ(h->titleStep(), c.step) << what;
        EXPECT_EQ(h->logoPanel()->visible(), c.logo) << what;
        EXPECT_EQ(tf->text(), c.cut ? std::string(c.cut) : c.title) << what;

        const double size = std::string(c.type) == "Activite" ? 28 : 30;
        const double least = 12 * c.pixelRatio;
        const double full = std::max(c.ratio, least / size), smallest = std::max(0.8 * c.ratio, least / size);
        switch (c.step) {
        case Step::Whole:
            EXPECT_DOUBLE_EQ(tf->scaleX(), full) << what;
            break;
        case Step::Shrunk:
            EXPECT_LT(tf->scaleX(), full) << what;
            EXPECT_GE(tf->scaleX(), smallest) << what;
            EXPECT_EQ(tf->numLines(), 1) << what;
            break;
        case Step::TwoLines:
            EXPECT_DOUBLE_EQ(tf->scaleX(), smallest) << what;
            EXPECT_EQ(tf->numLines(), 2) << what;
            break;
        case Step::Cut:
            EXPECT_LE(tf->numLines(), 2) << what;
            break;
        }
        EXPECT_GE(size * tf->scaleX(), least - 1e-9) << what;
        const double shownWidth = (tf->textWidth() + 4) * tf->scaleX();
        if (!c.cut || std::string(c.cut) != " ...") {
            EXPECT_LE(tf->x() + shownWidth, c.stageW - 25 * c.ratio + 0.5) << what;
        }
        EXPECT_GE(tf->y(), 0) << what;
        EXPECT_LE(tf->y() + tf->height(), h->barHeight() + 0.5) << what;
    }
}

TEST(Header, TurningThePhoneBringsBackTheWholeTitleAndTheLogo) {
    Started s(400, 1000);
    auto h = header(s, "Activite", "V21 - L'impératif et les pronoms : dimmi, fallo");
    EXPECT_NE(h->titleStep(), HeaderTitle::Step::Whole);
    s.rt.stage().setSize(1600, 1000);
    h->Resize();
    EXPECT_EQ(h->titleStep(), HeaderTitle::Step::Whole);
    EXPECT_EQ(h->title()->text(), "V21 - L'impératif et les pronoms : dimmi, fallo");
    EXPECT_EQ(h->title()->numLines(), 1);
    EXPECT_TRUE(h->logoPanel()->visible());
}

TEST(Header, TheMenuHeaderHasNoHomeButtonNorLogoPanel) {
    Started s(1080, 1920);
    auto h = header(s, "Menu", "");
    EXPECT_EQ(h->logoPanel(), nullptr);
    EXPECT_EQ(h->title()->text(), "Grammatica italien A1-A2");
    EXPECT_TRUE(platform::ScriptDriver::findByName(s.rt.stage(), "home").empty());
}

// The band and the body's margins shrink with a narrow stage; the presentation keeps a readable
// size whatever the panel's scale, and wraps at the body's width.
TEST(PopupPsp, ShrinksOnANarrowStageButKeepsItsTextReadable) {
    struct Case {
        double w, h, ratio, pixelRatio, scale;
    };
    const Case cases[] = {
        {1920, 1500, 1, 1, 1},                                             // wide enough: the interface scale
        {600, 1500, 1, 1, (600 - 50) / 852.0},                             // narrow: keeps 25 on each side
        {1000, 1500, 2, 1, (1000 - 100) / 852.0},                          // narrow at scale 2
        {1170, 2532, 1170 / 576.0, 3, (1170 - 50 * 1170 / 576.0) / 852.0}, // a phone
    };
    for (const auto& c : cases) {
        Started s(c.w, c.h);
        s.app->RatioBar = c.ratio;
        s.rt.stage().setPixelRatio(c.pixelRatio);
        auto popup = std::make_shared<PopupPsp>();
        s.rt.stage().addChild(popup);
        EXPECT_DOUBLE_EQ(popup->scalePopup(), c.scale) << c.w;
        platform::Rect panel = popup->childAt(0)->getBounds(nullptr);
        EXPECT_NEAR(panel.x, (c.w - panel.w) / 2, 1e-6);
        EXPECT_GE(panel.x, 25 * c.ratio - 1e-6);
        const auto& text = popup->body()->presentation();
        EXPECT_GE(18 * text->globalTransform().sy, std::max(18 * c.scale, 14 * c.pixelRatio) - 1e-9) << c.w;
        const platform::Rect t = text->getBounds(nullptr);
        EXPECT_LE(t.right(), panel.right()) << "the text wraps within the panel";
        const platform::Rect books = popup->body()->booklets()->getBounds(nullptr);
        EXPECT_GE(books.y, t.bottom()) << "the booklets under the text";
        EXPECT_LE(books.right(), panel.right());
        EXPECT_FALSE(popup->scrollController()) << "it fits: nothing scrolls";
    }
}

// Lying down and low, the booklets go beside the text; lower still, the body scrolls under the
// band, whose close button stays in reach.
TEST(PopupPsp, OnALowStageTheBookletsGoBesideTheTextAndTheBodyScrolls) {
    Started turned(2532, 1170);
    turned.app->RatioBar = 1170 / 768.0;
    turned.rt.stage().setPixelRatio(3);
    auto popup = std::make_shared<PopupPsp>();
    turned.rt.stage().addChild(popup);
    EXPECT_TRUE(popup->beside());
    EXPECT_FALSE(popup->scrollController());
    EXPECT_LE(popup->childAt(0)->getBounds(nullptr).bottom(), 1170);

    Started low(1000, 400);
    auto lowPopup = std::make_shared<PopupPsp>();
    low.rt.stage().addChild(lowPopup);
    EXPECT_NEAR(lowPopup->childAt(0)->getBounds(nullptr).y, 0, 1e-6) << "the panel's top at the stage's top";
    ASSERT_TRUE(lowPopup->scrollController());
    const platform::Rect close =
        platform::ScriptDriver::findByName(low.rt.stage(), "btnClosePsp")[0]->getBounds(nullptr);
    EXPECT_GE(close.y, 0);
    EXPECT_LE(close.bottom(), 400);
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
