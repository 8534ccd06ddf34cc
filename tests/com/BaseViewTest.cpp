#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/ActivityFixture.h"
#include "com/Project/Check/CheckHost.h"
#include "com/Project/Views/Footer.h"
#include "platform/headless/ScriptDriver.h"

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
// A kind of the smallest shape: one control per question (a box whose "on" state the test reads),
// graded with the result the test asks for.
struct Probe : BaseView {
    explicit Probe(std::shared_ptr<pugi::xml_document> xml = std::make_shared<pugi::xml_document>())
        : BaseView(std::move(xml), Consignes::ByIdentifier) {}
    void setRatio(double r) { Ratio = r; }

    int result = 1;
    bool controlOn = false;
    std::shared_ptr<platform::Node> item;

  protected:
    void BuildQuestion(const pugi::xml_node&) override {
        item = testing_support::box(0, 0, 100, 40, "item");
        addChild(item);
        AddControl([this](bool on) { controlOn = on; });
        controlOn = true;
    }
    int Grade() override { return result; }
    void BuildCorrection() override {
        TFReponse = std::make_shared<platform::TextField>();
        TFReponse->setName("correction");
        TFReponse->graphics().redrawRect(0, 0, 10, 30, 0);
        addChild(TFReponse);
    }
    void LayoutQuestion() override {
        item->setPosition(MargeH, posY);
        AddToPosY(item->height() + MargeV);
    }
    void ClearQuestion() override { item.reset(); }
};

std::shared_ptr<pugi::xml_document> twoQuestions() {
    auto doc = std::make_shared<pugi::xml_document>();
    doc->load_string("<data><QuestionAleatoire>false</QuestionAleatoire><consigne id=\"1\">Do it</consigne>"
                     "<question consigneId=\"1\">a</question><question consigneId=\"1\">b</question></data>");
    return doc;
}
} // namespace

TEST(BaseView, ContentHeightIsTheLowestChildPlusThreeMargins) {
    auto view = std::make_shared<Probe>();
    view->setRatio(2);
    auto child = std::make_shared<platform::Node>();
    child->graphics().beginFill(0);
    child->graphics().drawRect(0, 300, 10, 100);
    view->addChild(child);
    EXPECT_DOUBLE_EQ(view->GetHeight(), 550);
}

namespace {
// A host whose phonetic markup shows, to see that the instruction goes through it.
struct MarkingHost : CheckHost {
    std::string FormatTextPhono(const std::string& text) const override { return "~" + text; }
};
} // namespace

// The base runs the question cycle for a kind with a host of any sort: the instruction through
// the host's phonetic markup, one score call per correction with the points of its result, the
// smiley of the result, the controls off while scrolling and back on only in the question phase,
// and the summary's score handed to the host to keep.
TEST(BaseView, RunsTheCycleForAKindWithoutTheApp) {
    testing_support::ActivityPackage content; // the smileys' artwork
    if (!platform::FontRegistry::installed())
        platform::FontRegistry::install(std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/fonts");
    platform::PangoTextLayout::registerEngine();
    platform::Runtime rt(1080, 1920, true);
    MarkingHost host;
    host.ratio = 2;
    auto view = std::make_shared<Probe>(twoQuestions());
    view->SetHost(&host);
    int ready = 0;
    view->addEventListener(BaseView::EVENT_READY, [&](platform::Event&) { ++ready; });
    rt.stage().addChild(view);
    view->Resize(1000, 1500);
    EXPECT_EQ(ready, 1);

    struct Case {
        int result;
        const char* smiley;
        double points;
    };
    const Case cases[] = {{1, "simleyGood", 1}, {0, "simleyBad", 0}, {2, "simleyMiddle", 0}};
    for (const auto& c : cases) {
        host.phase = CyclePhase::Question;
        view->NextQuestion(0);
        auto consigne = std::dynamic_pointer_cast<platform::TextField>(
            platform::ScriptDriver::findByName(rt.stage(), "consigne").at(0));
        EXPECT_EQ(consigne->text(), "~Do it");
        EXPECT_TRUE(view->controlOn);
        // The question's own nodes start one margin below the instruction.
        EXPECT_DOUBLE_EQ(view->item->y(), std::trunc(50 + consigne->parent()->height() + 50));

        view->ScrollActif();
        EXPECT_FALSE(view->controlOn);
        view->ScrollInActif();
        EXPECT_TRUE(view->controlOn);

        view->result = c.result;
        host.phase = CyclePhase::Correction;
        int updates = host.scrollUpdates;
        view->ShowCorrection();
        EXPECT_EQ(host.scores.back(), std::make_pair(c.result, c.points)) << c.smiley;
        EXPECT_EQ(host.scrollUpdates, updates + 1);
        EXPECT_FALSE(view->controlOn) << "graded: the controls are off";
        view->ScrollActif();
        view->ScrollInActif();
        EXPECT_FALSE(view->controlOn) << "and stay off after a scroll of the correction";
        auto smileys = platform::ScriptDriver::findByName(rt.stage(), c.smiley);
        ASSERT_EQ(smileys.size(), 1u) << c.smiley;
        // Smiley below the question, centred on the stage; the correction below the smiley.
        platform::Rect smiley = smileys[0]->getBounds(view.get());
        EXPECT_DOUBLE_EQ(smiley.x + smiley.w / 2, 540);
        EXPECT_GE(smiley.y, view->item->getBounds(view.get()).bottom());
        auto correction = platform::ScriptDriver::findByName(rt.stage(), "correction").at(0);
        EXPECT_GE(correction->y(), smiley.bottom());
        EXPECT_DOUBLE_EQ(correction->x(), 50) << "from the left margin";
    }
    EXPECT_EQ(host.scores.size(), 3u);

    view->ShowResume();
    ASSERT_TRUE(view->TfResume);
    EXPECT_EQ(host.storedScore, "1/3") << "one point of three questions";
    EXPECT_EQ(view->numChildren(), 1u) << "only the summary is left";
    EXPECT_EQ(view->item, nullptr) << "the kind forgot its nodes";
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
            EXPECT_EQ(act->Phase, CyclePhase::EndGame);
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
