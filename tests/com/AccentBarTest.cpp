#include "com/Project/Views/AccentBar.h"
#include "com/ActivityFixture.h"
#include "platform/system/Services.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace testing_support;

TEST(AccentBar, TheApostropheKeyTypesWhatTheAnswersUse) {
    struct Case {
        std::vector<std::string> answers;
        const char* types;
    };
    const Case cases[] = {
        {{}, "'"},
        {{"casa"}, "'"},
        {{"l'amico"}, "'"},
        {{"l\u2019amico"}, "\u2019"},
        {{"dell\u2019", "all\u2019"}, "\u2019"},
        // Either is right: the straight one, which every keyboard also has.
        {{"l\u2019amico", "l'amico"}, "'"},
        {{"un'amica", "un\u2019altra"}, "'"},
    };
    for (const auto& c : cases) {
        std::string all;
        for (const auto& a : c.answers)
            all += a + " ";
        EXPECT_EQ(AccentBar::ApostropheFor(c.answers), c.types) << all;
    }
}

namespace {
struct TypedRules : ::testing::Test {
    ActivityPackage content;
    void SetUp() override {
        content.menu({{"ViewField", "01_SA_T1"}, {"ViewFieldInSentence", "02_SA_T2"}});
        content.exercise("01_SA_T1", fieldExercise(question("La <b>citt\u00E0</b>#[citt\u00E0]")));
        // Each gap has its own apostrophe; the third accepts both.
        content.exercise("02_SA_T2", fieldExercise(question("Vado|#[all\u2019]|ospedale|e|#[c'\u00E8]|il "
                                                            "sole.|#[L'¤L\u2019]|acqua")));
    }
};

struct BarPlayer : Player {
    using Player::Player;
    // The bar of the activity shown; every activity with an exercise has one.
    AccentBar& theBar() {
        if (const Activite* a = activity(); a != nullptr && a->accentBar() != nullptr) return *a->accentBar();
        throw std::logic_error("the activity has no accent bar");
    }
    bool barShown() { return !platform::ScriptDriver::findByName(rt.stage(), "accentBar").empty(); }
    // The k-th key of the bar from the left of KeyTexts(), as a tap on it.
    void key(std::size_t k) {
        auto n = find("accentKey", k + 1);
        ASSERT_TRUE(n);
        finger.tap(*n);
    }
    void shift() { tap("accentShift"); }
    platform::TextField* box(std::size_t k = 1) {
        auto n = find("reponse", k);
        return dynamic_cast<platform::TextField*>(n.get());
    }
};
} // namespace

TEST_F(TypedRules, TheBarTypesAccentsIntoTheFocusedBoxAndGoesWithTheFocus) {
    BarPlayer p;
    p.open(0);
    ASSERT_NO_THROW(p.theBar());
    EXPECT_FALSE(p.barShown()) << "no box has the focus yet";

    p.tap("reponse");
    p.rt.wait(50);
    ASSERT_TRUE(p.barShown());
    EXPECT_EQ(p.theBar().KeyTexts(),
              (std::vector<std::string>{"\u00E0", "\u00E8", "\u00E9", "\u00EC", "\u00F2", "\u00F9", "'"}));
    const auto& services = platform::Services::instance();
    EXPECT_TRUE(services.textInput());
    EXPECT_EQ(services.textInputHints(),
              (platform::TextInputHints{.autoCapitalize = false, .autoCorrect = false, .suggestions = false}))
        << "the answer box asks for no capitals, correction or suggestions";

    p.finger.type("citt");
    p.key(0);
    EXPECT_EQ(p.box()->text(), "citt\u00E0");
    EXPECT_TRUE(p.box()->focused()) << "a key leaves the box focused";

    // Shift gives one capital, then small letters again; a second tap turns it off.
    p.shift();
    EXPECT_TRUE(p.theBar().Shifted());
    EXPECT_EQ(p.theBar().KeyTexts()[3], "\u00CC");
    p.key(3);
    p.key(3);
    EXPECT_EQ(p.box()->text(), "citt\u00E0\u00CC\u00EC");
    EXPECT_FALSE(p.theBar().Shifted());
    p.shift();
    p.shift();
    EXPECT_FALSE(p.theBar().Shifted());
    // The caret's place counts: a key types where the caret stands, as a keyboard does.
    p.finger.key(platform::Key::LineStart);
    p.key(6);
    EXPECT_EQ(p.box()->text(), "'citt\u00E0\u00CC\u00EC");
    p.box()->setText("");

    // A tap away from the box takes the focus, and the bar, away.
    p.finger.tapAt({540, 900});
    p.rt.wait(50);
    EXPECT_FALSE(p.barShown());
    EXPECT_FALSE(services.textInput());

    // Answered with the bar, it grades right; the correction shows no bar.
    p.tap("reponse");
    p.rt.wait(50);
    p.finger.type("citt");
    p.key(0);
    ASSERT_EQ(p.box()->text(), "citt\u00E0");
    p.tap("btnValiderRose");
    p.rt.wait(900);
    EXPECT_NE(p.find("simleyGood"), nullptr);
    EXPECT_FALSE(p.barShown());
}

TEST_F(TypedRules, EachGapsApostropheAndTheBoxLimitHold) {
    BarPlayer p;
    p.open(1);
    ASSERT_TRUE(p.box(3));
    const char* expected[] = {"\u2019", "'", "'"};
    for (std::size_t k = 1; k <= 3; ++k) {
        auto n = p.find("reponse", k);
        ASSERT_TRUE(n);
        p.finger.tap(*n);
        p.rt.wait(50);
        ASSERT_TRUE(p.barShown()) << "gap " << k;
        EXPECT_EQ(p.theBar().KeyTexts().back(), expected[k - 1]) << "gap " << k;
    }
    // The gaps take a few letters more than their longest answer, typed or from the bar.
    auto* third = p.box(3);
    const int limit = third->maxChars();
    ASSERT_GT(limit, 0);
    for (int i = 0; i < limit + 4; ++i)
        p.key(1);
    EXPECT_EQ(third->length(), limit);
}

// Wherever the bar stands (over the footer, over a phone's keyboard of any height, the phone
// turned), the focused box is shown whole above it, below the header.
TEST_F(TypedRules, TheBarNeverCoversTheFocusedBox) {
    struct Case {
        double w, h, keyboard;
    };
    const Case cases[] = {{1080, 1920, 0},   {1080, 1920, 900}, {1920, 1080, 0},
                          {1920, 1080, 700}, {733, 1301, 560},  {1080, 1920, 1300}};
    for (const auto& c : cases) {
        for (std::size_t k : {1, 3}) {
            SCOPED_TRACE(::testing::Message()
                         << c.w << "x" << c.h << " keyboard " << c.keyboard << " gap " << k);
            BarPlayer p(c.w, c.h);
            p.open(1);
            p.rt.stage().setKeyboardInset(c.keyboard);
            auto n = p.find("reponse", k);
            ASSERT_TRUE(n);
            p.finger.tap(*n);
            p.rt.wait(50);
            ASSERT_TRUE(p.barShown());
            const platform::Rect bar = p.theBar().getBounds(nullptr);
            EXPECT_LE(bar.bottom(), c.h - c.keyboard + 0.5) << "the bar stands over the keyboard";
            const platform::Rect b = n->getBounds(nullptr);
            EXPECT_LE(b.bottom(), bar.y + 0.5) << "the box is above the bar";
            EXPECT_GE(b.y, p.find("home")->getBounds(nullptr).bottom() - 0.5) << "and below the header";
            // The keyboard closing gives the space back.
            p.rt.stage().setKeyboardInset(0);
            p.rt.wait(50);
            const double ratio = p.app->RatioBar;
            EXPECT_NEAR(p.theBar().getBounds(nullptr).bottom(), c.h - (60 + 97) * ratio, 0.5)
                << "over the footer and its button";
        }
    }
}
