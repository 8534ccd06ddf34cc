#include "com/ActivityFixture.h"
#include "com/Project/Manager/ScoreManager.h"
#include "com/Project/Views/ssMenu.h"

#include <gtest/gtest.h>

using namespace testing_support;
using Runs = std::vector<std::tuple<std::size_t, std::size_t, std::uint32_t>>;

namespace {
struct ThreeQuestions : ::testing::Test {
    ActivityPackage content;
    void SetUp() override {
        content.menu({{"ViewField", "01_SA_T1"}, {"ViewField", "02_SA_T2"}});
        content.exercise("01_SA_T1", fieldExercise(question("Pluriel de <b>il libro</b>#[i libri]") +
                                                   question("Pluriel de <b>la casa</b>#le #[case]") +
                                                   question("#gatti")));
    }
};
} // namespace

TEST_F(ThreeQuestions, PlaysThroughTheCycleAndStoresTheScoreString) {
    Player p;
    Activite* act = p.open(0);
    ASSERT_TRUE(act);
    EXPECT_EQ(act->Phase, CyclePhase::Question);
    EXPECT_FALSE(platform::ScriptDriver::findByText(p.rt.stage(), "T1 - Essai").empty())
        << "the file's title";
    auto* counter = p.field("numQuestion");
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->text(), "Q : 1/3");
    EXPECT_EQ(counter->runs(), (Runs{{0, 5, 0xFFFFFF}, {5, 7, 0x666666}}));
    ASSERT_TRUE(p.field("score"));
    EXPECT_FALSE(p.field("score")->visible());
    EXPECT_EQ(act->_maxQuestions, (std::vector<int>{-1, -1, -1}));

    p.answer("i libri");
    EXPECT_EQ(act->Phase, CyclePhase::Correction);
    EXPECT_NE(p.find("simleyGood"), nullptr);
    ASSERT_TRUE(p.field("correction"));
    EXPECT_EQ(p.field("correction")->text(), "i libri");
    EXPECT_EQ(p.field("correction")->runs(), (Runs{{0, 7, 0x94C11A}}));
    auto* score = p.field("score");
    EXPECT_TRUE(score->visible());
    EXPECT_EQ(score->text(), "Score\u00A0: 1/1");
    EXPECT_EQ(score->runs(), (Runs{{0, 8, 0xB2B2B2}, {8, 9, 0xFFFFFF}, {9, 11, 0xB2B2B2}}));
    EXPECT_EQ(act->_maxQuestions, (std::vector<int>{1, -1, -1}));

    p.next();
    EXPECT_EQ(p.field("numQuestion")->text(), "Q : 2/3");
    p.answer("  casse ");
    EXPECT_NE(p.find("simleyBad"), nullptr);
    // The learner's text, exactly as typed, turns red, the letter too many underlined.
    EXPECT_EQ(p.field("reponse")->text(), "  casse ");
    EXPECT_EQ(p.field("reponse")->runs(), (Runs{{0, 8, 0xFF0000}})) << "the typed text turns red";
    EXPECT_EQ(p.field("reponse")->textFormatAt(4).underline, std::optional<bool>(true));
    EXPECT_NE(p.field("reponse")->textFormatAt(5).underline, std::optional<bool>(true));
    EXPECT_EQ(p.field("correction")->text(), "le case");
    EXPECT_EQ(p.field("score")->text(), "Score\u00A0: 1/2");

    p.next();
    EXPECT_FALSE(act->isLastQuestion() && act->Phase != CyclePhase::Question);
    p.answer("gatti");
    EXPECT_EQ(act->Phase, CyclePhase::EndGame);
    p.next();
    EXPECT_EQ(act->Phase, CyclePhase::GoMenu);
    auto* resume = p.field("resume");
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->text(), "Exercice terminé\nVotre score\u00A0: 2/3");
    EXPECT_EQ(ScoreManager::getInstance().GetScoreByIdTheme(0)[0], "2/3");
    EXPECT_NE(p.find("btnMenuRose"), nullptr);

    p.next("btnMenuRose");
    ASSERT_NE(dynamic_cast<ssMenu*>(p.app->current().get()), nullptr);
    EXPECT_FALSE(platform::ScriptDriver::findByText(p.rt.stage(), "2/3").empty());
}

TEST_F(ThreeQuestions, TheButtonIgnoresTapsWhileItChanges) {
    Player p;
    Activite* act = p.open(0);
    p.tap("reponse");
    p.finger.type("i libri");
    p.tap("btnValiderRose");
    p.rt.wait(300);
    // The old artwork is still folding: a second tap must not skip the correction.
    auto btn = p.find("btnValiderRose");
    ASSERT_TRUE(btn);
    EXPECT_LT(btn->height(), 97) << "the artwork is folding, in the button's units";
    p.tap("btnValiderRose");
    p.rt.wait(300);
    p.tap("btnSuiteRose");
    EXPECT_EQ(act->Phase, CyclePhase::Correction);
    p.rt.wait(400);
    auto suite = p.find("btnSuiteRose");
    ASSERT_TRUE(suite);
    EXPECT_DOUBLE_EQ(suite->height(), 97);
    EXPECT_DOUBLE_EQ(suite->getBounds(nullptr).h, 97 * act->Ratio);
    p.tap("btnSuiteRose");
    EXPECT_EQ(act->Phase, CyclePhase::Question);
}

TEST_F(ThreeQuestions, ReplayingReplacesTheScoreAndLeavingEarlyKeepsIt) {
    Player p;
    auto playAll = [&](const std::vector<std::string>& answers) {
        p.open(0);
        for (const auto& a : answers) {
            p.answer(a);
            p.next();
        }
    };
    playAll({"i libri", "case", "gatti"});
    EXPECT_EQ(ScoreManager::getInstance().GetScoreByIdTheme(0)[0], "3/3");
    playAll({"x", "case", "y"});
    EXPECT_EQ(ScoreManager::getInstance().GetScoreByIdTheme(0)[0], "1/3")
        << "the latest run replaces a better one";
    p.open(0);
    p.answer("i libri");
    p.tap("home");
    EXPECT_NE(dynamic_cast<ssMenu*>(p.app->current().get()), nullptr);
    EXPECT_EQ(ScoreManager::getInstance().GetScoreByIdTheme(0)[0], "1/3");
}

TEST_F(ThreeQuestions, ARotationKeepsTheTypedAnswer) {
    Player p;
    p.open(0);
    p.tap("reponse");
    p.finger.type("i lib");
    p.rt.stage().setSize(1920, 1080);
    p.rt.wait(50);
    EXPECT_EQ(p.field("reponse")->text(), "i lib");
    EXPECT_TRUE(p.field("reponse")->focused());
    p.finger.type("ri");
    p.answer("");
    EXPECT_NE(p.find("simleyGood"), nullptr);
}

TEST(Activity, FilesThatCannotBePlayedLeaveAScreenWithAWayBack) {
    struct Case {
        const char* what;
        const char* classname;
        const char* file;
        const char* content; // nullptr: no file
        const char* trace;
    };
    const Case cases[] = {
        {"missing file", "ViewField", "01_SA_T1", nullptr, "cannot read Ressources/xml/Theme1/01_SA_T1.xml"},
        {"broken file", "ViewField", "01_SA_T1", "<data><question>", "[Activite] cannot parse"},
        {"no question", "ViewField", "01_SA_T1", "<data><title>T</title><consigne id='1'>c</consigne></data>",
         "[Activite] no question in"},
        {"unknown kind", "ViewNothing", "01_SA_T1", "<data><question>a</question></data>",
         "no exercise kind named \"ViewNothing\""},
        {"outside the content", "ViewField", "../../art/psp", nullptr, "refused path outside"},
    };
    for (const auto& c : cases) {
        ActivityPackage content;
        content.menu({{c.classname, c.file}});
        if (c.content) content.exercise(c.file, c.content);
        TraceCatcher trace;
        Player p;
        Activite* act = p.open(0);
        ASSERT_TRUE(act) << c.what;
        EXPECT_TRUE(trace.contains(c.trace)) << c.what;
        EXPECT_EQ(act->view(), nullptr) << c.what;
        EXPECT_EQ(act->Phase, CyclePhase::None) << c.what;
        // The command button does nothing; the home button leads back.
        EXPECT_TRUE(p.tap("btnValiderRose")) << c.what;
        p.rt.wait(900);
        EXPECT_EQ(act->Phase, CyclePhase::None) << c.what;
        EXPECT_NE(p.find("btnValiderRose"), nullptr) << c.what;
        EXPECT_TRUE(p.tap("home")) << c.what;
        EXPECT_NE(dynamic_cast<ssMenu*>(p.app->current().get()), nullptr) << c.what;
    }
}

TEST(Activity, OnlyContentTallerThanTheBandScrollsAndADragPressesNothing) {
    ActivityPackage content;
    std::string tall = "Une longue question";
    for (int i = 0; i < 30; ++i)
        tall += "<BR>ligne " + std::to_string(i);
    content.menu({{"ViewField", "01_SA_T1"}});
    content.exercise("01_SA_T1", fieldExercise(question(tall + "#oui") + question("Courte#non")));
    Player p;
    Activite* act = p.open(0);
    ASSERT_TRUE(act->scrollController());
    auto* box = p.field("reponse");
    auto drag = [&](double x, double y, double dy) {
        p.rt.stage().pointerDown(x, y);
        for (int i = 1; i <= 10; ++i) {
            p.rt.frame();
            p.rt.stage().pointerMove(x, y + dy * i / 10);
        }
        p.rt.stage().pointerUp(x, y + dy);
        p.rt.wait(3000);
    };
    // Bring the box, below the band, into view; then a drag that starts on it scrolls and does
    // not give it the focus.
    drag(540, 1500, -1200);
    platform::Rect b = box->getBounds(nullptr);
    ASSERT_LT(b.bottom(), 1920 - 120) << "the box came into view";
    drag(b.x + 10, b.y + 10, 400);
    EXPECT_FALSE(box->focused());
    EXPECT_GT(box->getBounds(nullptr).y, b.y + 100);
    p.answer("oui");
    p.rt.wait(1000);
    // The content glided to the smiley and the correction, which stand between the header and
    // the command button.
    auto area = act->view()->CorrectionArea();
    ASSERT_TRUE(area);
    const platform::Point top = act->view()->localToGlobal({area->x, area->y});
    const platform::Point bottom = act->view()->localToGlobal({area->x, area->bottom()});
    EXPECT_GE(top.y, act->header()->barHeight());
    EXPECT_LE(bottom.y, p.find("btnSuiteRose")->getBounds(nullptr).y);
    p.next();
    EXPECT_EQ(act->scrollController(), nullptr) << "a short question needs no scrolling";
}

// The finger that scrolls the content may leave it over the footer: the scroll then ends, but
// lifting that finger over the command button must not validate the answer.
TEST(Activity, AScrollThatEndsOverTheButtonValidatesNothing) {
    ActivityPackage content;
    std::string tall = "Question";
    for (int i = 0; i < 30; ++i)
        tall += "<BR>ligne " + std::to_string(i);
    content.menu({{"ViewField", "01_SA_T1"}});
    content.exercise("01_SA_T1", fieldExercise(question(tall + "#oui") + question("Courte#non")));
    Player p(1080, 700);
    Activite* act = p.open(0);
    ASSERT_TRUE(act->scrollController());
    auto button = p.find("btnValiderRose");
    ASSERT_TRUE(button);
    platform::Rect b = button->getBounds(nullptr);
    auto& stage = p.rt.stage();
    stage.pointerDown(200, 400);
    p.rt.frame();
    stage.pointerMove(200, 450);
    p.rt.frame();
    stage.pointerMove(200, 690); // over the footer bar: out of the content
    p.rt.frame();
    stage.pointerMove(b.x + b.w / 2, b.y + b.h / 2);
    stage.pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    p.rt.wait(900);
    EXPECT_EQ(act->Phase, CyclePhase::Question);
    EXPECT_EQ(p.find("simleyBad"), nullptr);
    // The next tap on the button works again.
    p.tap("btnValiderRose");
    EXPECT_EQ(act->Phase, CyclePhase::Correction);
}

// A long instruction folds so that the question starts on the screen; a tap on it shows the rest
// and a second tap folds it again. A short one stays as written.
TEST(Activity, ALongInstructionFoldsAndATapUnfoldsIt) {
    ActivityPackage content;
    std::string longConsigne;
    for (int i = 0; i < 40; ++i)
        longConsigne += "Lisez bien cette phrase de consigne. ";
    content.menu({{"ViewField", "01_SA_T1"}, {"ViewField", "02_SA_T2"}});
    content.exercise("01_SA_T1",
                     "<data><QuestionAleatoire>false</QuestionAleatoire><title><![CDATA[T1 - Essai]]></title>"
                     "<consigne id=\"1\"><![CDATA[" +
                         longConsigne + "]]></consigne>" + question("Casa#casa") + question("Cane#cane") +
                         "</data>");
    content.exercise("02_SA_T2", fieldExercise(question("Casa#casa")));
    Player p(1170, 2532);
    Activite* act = p.open(0);
    ASSERT_TRUE(act && act->view());
    const double band = 2532 - act->header()->barHeight() - act->footer()->barHeight();
    auto block = [&] { return p.field("consigne")->parent()->getBounds(nullptr); };
    auto toggle = [&] { return p.field("suite"); };
    ASSERT_TRUE(toggle()) << "folded";
    EXPECT_EQ(toggle()->text(), "Lire la suite");
    EXPECT_LE(block().h, band / 3 + 1);
    const platform::Rect box = p.find("reponse")->getBounds(nullptr);
    EXPECT_LE(box.bottom(), p.find("btnValiderRose")->getBounds(nullptr).y) << "the box starts on the screen";

    const double folded = block().h;
    ASSERT_TRUE(p.tap("suite"));
    EXPECT_EQ(toggle()->text(), "Réduire");
    EXPECT_GT(block().h, band / 3) << "the whole instruction";
    EXPECT_GT(p.find("reponse")->getBounds(nullptr).y, box.y) << "the question moved down under it";
    // A drag on it scrolls the content and folds nothing.
    ASSERT_TRUE(act->scrollController());
    p.rt.stage().pointerDown(585, 800);
    for (int i = 1; i <= 10; ++i) {
        p.rt.frame();
        p.rt.stage().pointerMove(585, 800 - 40 * i);
    }
    p.rt.stage().pointerUp(585, 400);
    p.rt.wait(3000);
    EXPECT_EQ(toggle()->text(), "Réduire");
    ASSERT_TRUE(p.tap("suite"));
    EXPECT_EQ(toggle()->text(), "Lire la suite");
    EXPECT_DOUBLE_EQ(block().h, folded);

    // The next question starts folded again.
    p.answer("casa");
    p.next();
    ASSERT_TRUE(toggle());
    EXPECT_EQ(toggle()->text(), "Lire la suite");

    act = p.open(1);
    ASSERT_TRUE(act && act->view());
    EXPECT_EQ(toggle(), nullptr) << "a short instruction is not folded";
}
