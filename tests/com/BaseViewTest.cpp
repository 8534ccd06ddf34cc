#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/ActivityFixture.h"
#include "com/Project/Views/Footer.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(BaseView, ListHelpers) {
    EXPECT_TRUE(BaseView::MelangeTab(std::vector<int>{}).empty());
    EXPECT_EQ(BaseView::MelangeTab(std::vector<int>{7}), (std::vector<int>{7}));
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    auto mixed = BaseView::MelangeTab(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "the given list is left unchanged";
    std::sort(mixed.begin(), mixed.end());
    EXPECT_EQ(mixed, list) << "the same elements";
    EXPECT_EQ(BaseView::GetPosInArray(3, list), std::optional<std::size_t>(2));
    EXPECT_EQ(BaseView::GetPosInArray(9, list), std::nullopt);
    BaseView::removeFromTab(3, list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 4, 5, 6}));
}

TEST(BaseView, TextHelpers) {
    struct Case {
        const char* in;
        const char* trimmed;
        const char* capitalized;
    };
    const Case cases[] = {
        {"  ciao  ", "ciao", "  ciao  "},
        {"   ", "", "   "},
        {"", "", ""},
        {"CITTÀ", "CITTÀ", "Città"},
        {"\u00A0è\u00A0", "\u00A0è\u00A0", "\u00A0è\u00A0"}, // no-break spaces stay
        {"\tbuongiorno ", "\tbuongiorno", "\tbuongiorno "},
        {"élève", "élève", "Élève"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BaseView::trim(c.in), c.trimmed) << c.in;
        EXPECT_EQ(BaseView::CapitalizeFirstLetter(c.in), c.capitalized) << c.in;
    }
}

namespace {
struct Probe : BaseView {
    Probe() : BaseView(std::make_shared<pugi::xml_document>(), Consignes::Whole) {}
    void NextQuestion(int) override {}
    void ShowCorrection() override {}
    void ShowResume() override {}
    void ScrollActif() override {}
    void ScrollInActif() override {}
    void Resize(double, double) override {}
    void setRatio(double r) { Ratio = r; }
};
} // namespace

TEST(BaseView, ContentHeightIsTheLowestChildPlusThreeMargins) {
    Probe view;
    view.setRatio(2);
    auto child = std::make_shared<platform::Node>();
    child->graphics().beginFill(0);
    child->graphics().drawRect(0, 300, 10, 100);
    view.addChild(child);
    EXPECT_DOUBLE_EQ(view.GetHeight(), 550);
}

TEST(Footer, ScoresAreWrittenWithoutNeedlessDecimals) {
    struct Case {
        double score;
        const char* text;
    };
    const Case cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {2.5, "2,5"}, {-1, "-1"}};
    for (const auto& c : cases)
        EXPECT_EQ(Footer::FormatScore(c.score), c.text);
}

// The counter greys the slash and the total: two characters up to nine questions, three beyond.
TEST(Footer, CounterGreysTheSlashAndTheTotal) {
    using namespace testing_support;
    using Runs = std::vector<std::tuple<std::size_t, std::size_t, std::uint32_t>>;
    struct Case {
        int questions;
        const char* text;
        Runs runs;
    };
    const Case cases[] = {
        {9, "Q : 1/9", {{0, 5, 0xFFFFFF}, {5, 7, 0x666666}}},
        {10, "Q : 1/10", {{0, 5, 0xFFFFFF}, {5, 8, 0x666666}}},
        {1, "Q : 1/1", {{0, 5, 0xFFFFFF}, {5, 7, 0x666666}}},
    };
    for (const auto& c : cases) {
        ActivityPackage content;
        content.menu({{"ViewField", "01_SA_T1"}});
        std::string qs;
        for (int i = 0; i < c.questions; ++i)
            qs += question("q#a");
        content.exercise("01_SA_T1", fieldExercise(qs));
        Player p;
        Activite* act = p.open(0);
        ASSERT_TRUE(act);
        EXPECT_EQ(p.field("numQuestion")->text(), c.text);
        EXPECT_EQ(p.field("numQuestion")->runs(), c.runs);
        // A single question is the last from the start: the first check leads to the end.
        if (c.questions == 1) {
            EXPECT_TRUE(act->isLastQuestion());
            p.answer("a");
            EXPECT_EQ(act->Phase, "EndGame");
        }
    }
}

TEST(ViewBtCmd, ATeardownDuringAChangeStopsIt) {
    using namespace testing_support;
    ActivityPackage content;
    content.menu({});
    Player p;
    auto button = std::make_shared<ViewBtCmd>();
    p.rt.stage().addChild(button);
    int releases = 0;
    button->addEventListener(ViewBtCmd::EVENT_RELEASE, [&](platform::Event&) { ++releases; });
    ASSERT_TRUE(button->artwork());
    EXPECT_EQ(button->artwork()->symbolName(), "btnValiderRose");
    p.tap("btnValiderRose");
    EXPECT_EQ(releases, 0) << "inactive until Active()";
    button->Active();
    p.tap("btnValiderRose");
    EXPECT_EQ(releases, 1);
    button->ChgEtat("Suite");
    p.rt.wait(300);
    button->destructeur();
    p.rt.wait(1000);
    EXPECT_EQ(button->artwork(), nullptr) << "no new artwork after the teardown";
    EXPECT_EQ(button->numChildren(), 0u);
}
