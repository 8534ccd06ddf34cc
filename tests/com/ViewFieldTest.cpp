#include "com/Project/Views/ClassActivite/ViewField.h"
#include "com/ActivityFixture.h"

#include <gtest/gtest.h>

using namespace testing_support;

TEST(ViewField, GradesTypedAnswersExactly) {
    const std::string nbsp = "\u00A0";
    struct Case {
        const char* question;
        std::string typed;
        bool right;
    };
    const Case cases[] = {
        {"Pluriel#i libri", "i libri", true},
        {"Pluriel#i libri", "i libri ", true}, // the space a keyboard adds after a suggestion
        {"Pluriel#i libri", " i libri", true},
        {"Pluriel#i libri", "i  libri", false}, // inner spaces count
        {"Pluriel#i libri", ("i libri" + nbsp).c_str(), false},
        {"Pluriel#i libri", "I libri", false}, // case counts
        {"Pluriel#i libri", "", false},
        {"Pluriel#[i libri]", "i libri", true}, // a list of one alternative
        {"Pluriel#[i libri]", "[i libri]", false},
        {"Où ?#[c'è¤c’è]", "c’è", true},                       // either apostrophe when both are listed
        {"Où ?#[c'è]", "c’è", false},                          // otherwise a typographic one differs
        {"Conjuguez#io #[parlo¤parlo io]", "  parlo  ", true}, // the prefixed form trims spaces
        {"Conjuguez#io #[parlo¤parlo io]", "parlo io", true},
        {"Conjuguez#io #parlo", "io parlo", false},
        {"Conjuguez#io #parlo", ("parlo" + nbsp).c_str(), false}, // a no-break space is not trimmed
        {"#gatti", "gatti", true},                                // one piece: the whole answer
        {"#gatti", "gatti ", true},
        {"#gatti", " ", false},
        {"#", "", false}, // an empty expected answer: a fault of the file, never right
        {"Pluriel#[¤i libri]", " ", false},
        {"a#b#c#d", "d", false}, // outside the syntax: never right
        {"", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewField::IsRight(ViewField::Parse(c.question), c.typed), c.right)
            << c.question << " / '" << c.typed << "'";
}

TEST(ViewField, ShowsPromptsAndCorrectionsAsWritten) {
    struct Case {
        const char* question;
        int form;
        const char* prompt;
        const char* prefix;
        const char* display;
    };
    const Case cases[] = {
        {"#gatti", 1, "", "", "gatti"},
        {"Pluriel : <b>il libro</b>#[i libri]", 2, "Pluriel : <b>il libro</b>", "", "i libri"},
        {"Choix#[uno¤due]", 2, "Choix", "", "uno\u00A0/ due"},
        {"Verbe#noi #[parliamo¤parliam]", 3, "Verbe", "noi ", "noi parliamo\u00A0/ noi parliam"},
        // Two forms that differ only in their apostrophe show once, as the file writes the first.
        {"andare (tu)#[va'¤va’¤vai]", 2, "andare (tu)", "", "va'\u00A0/ vai"},
        {"Où ?#[c’è¤c'è]", 2, "Où ?", "", "c’è"},
        {"Amie#la #[l’amica¤l'amica]", 3, "Amie", "la ", "la l’amica"},
        {"Choix#[l'amico¤l’amica]", 2, "Choix", "", "l'amico\u00A0/ l’amica"},
        // So do forms that differ only in the case of their first letter, a keyboard's capital.
        {"fare (io)#[faccio¤Faccio¤fo]", 2, "fare (io)", "", "faccio\u00A0/ fo"},
        {"Chi ?#[Io¤io]", 2, "Chi ?", "", "Io"},
        {"Choix#[Roma¤roma¤ROMA]", 2, "Choix", "", "Roma\u00A0/ ROMA"},
        // Each en dash after the first character begins a new line; the dash stays.
        {"dire \u2013 fare \u2013 bere#x", 2, "dire <br>\u2013 fare <br>\u2013 bere", "", "x"},
        {"\u2013 seul#x", 2, "\u2013 seul", "", "x"},
    };
    for (const auto& c : cases) {
        auto q = ViewField::Parse(c.question);
        EXPECT_EQ(q.form(), c.form) << c.question;
        EXPECT_EQ(q.prompt, c.prompt) << c.question;
        EXPECT_EQ(q.prefix, c.prefix) << c.question;
        EXPECT_EQ(q.display, c.display) << c.question;
    }
}

namespace {
// A typed-answer view alone on a stage, to look at what it shows for a question.
struct LoneView {
    platform::Runtime rt{1080, 1920, true};
    std::shared_ptr<ViewField> view;
    explicit LoneView(const std::string& xml) {
        if (!platform::FontRegistry::installed())
            platform::FontRegistry::install(std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/fonts");
        platform::PangoTextLayout::registerEngine();
        auto doc = std::make_shared<pugi::xml_document>();
        doc->load_string(xml.c_str());
        view = std::make_shared<ViewField>(doc);
        rt.stage().addChild(view);
    }
    std::string consigne(int index) {
        view->NextQuestion(index);
        auto block = view->childAt(0);
        auto field =
            block ? std::dynamic_pointer_cast<platform::TextField>(block->childByName("consigne")) : nullptr;
        return field ? field->text() : "<none>";
    }
};
} // namespace

TEST(ExerciseFrame, TheShuffleSwitch) {
    struct Case {
        const char* element;
        bool shuffled;
    };
    const Case cases[] = {
        {"<QuestionAleatoire>true</QuestionAleatoire>", true},
        {"<QuestionAleatoire>TRUE</QuestionAleatoire>", true},
        {"<QuestionAleatoire>True</QuestionAleatoire>", true},
        {"", true},
        {"<QuestionAleatoire>false</QuestionAleatoire>", false},
        {"<QuestionAleatoire>yes</QuestionAleatoire>", false},
        {"<QuestionAleatoire></QuestionAleatoire>", false},
    };
    std::string questions;
    for (int i = 0; i < 10; ++i)
        questions += "<question>q" + std::to_string(i) + "#a</question>";
    for (const auto& c : cases) {
        LoneView v(std::string("<data>") + c.element + questions + "</data>");
        EXPECT_EQ(v.view->shuffled(), c.shuffled) << c.element;
        if (!c.shuffled) {
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ(v.view->questions()[static_cast<std::size_t>(i)].text().as_string(),
                          std::string("q").append(std::to_string(i)).append("#a"));
        }
    }
    // Two shuffled runs of ten questions almost never ask them in the same order.
    platform::Random::seed(7);
    LoneView a("<data>" + questions + "</data>"), b("<data>" + questions + "</data>");
    EXPECT_NE(a.view->questions(), b.view->questions());
}

TEST(ExerciseFrame, InstructionsChosenByIdentifier) {
    LoneView v("<data><QuestionAleatoire>false</QuestionAleatoire>"
               "<consigne id='1'><![CDATA[un]]></consigne><consigne id='2'><![CDATA[deux]]></consigne>"
               "<consigne id='2'><![CDATA[deux bis]]></consigne><consigne><![CDATA[sans id]]></consigne>"
               "<question consigneId='1'>a#b</question><question consigneId='2'>a#b</question>"
               "<question consigneId='9'>a#b</question><question>a#b</question>"
               "<question consigneId='2.7'>a#b</question><question consigneId='x'>a#b</question>"
               "<question consigneId='1abc'>a#b</question><question consigneId='1e20'>a#b</question></data>");
    EXPECT_EQ(v.consigne(0), "un");
    EXPECT_EQ(v.consigne(1), "deux") << "the first of two with the same identifier";
    EXPECT_EQ(v.consigne(2), "") << "an identifier that names none: an empty instruction";
    EXPECT_EQ(v.consigne(3), "sans id") << "no identifier reads as 0, as does a missing id";
    EXPECT_EQ(v.consigne(4), "deux") << "cut to a whole number";
    EXPECT_EQ(v.consigne(5), "sans id") << "not a number reads as 0";
    EXPECT_EQ(v.consigne(6), "sans id") << "a number followed by letters is not a number";
    EXPECT_EQ(v.consigne(7), "sans id") << "beyond any identifier";

    LoneView onlyOne("<data><consigne id='1'>un</consigne><question>a#b</question></data>");
    EXPECT_EQ(onlyOne.consigne(0), "");
}

TEST(ExerciseFrame, TenInstructionsFollowTheirQuestionsWhateverTheOrder) {
    std::string xml = "<data>";
    for (int i = 0; i < 10; ++i)
        xml += "<consigne id='" + std::to_string(i) + "'>phrase " + std::to_string(i) +
               "</consigne><question consigneId='" + std::to_string(i) + "'>q" + std::to_string(i) +
               "#a</question>";
    LoneView v(xml + "</data>");
    for (int i = 0; i < 10; ++i) {
        std::string q = v.view->questions()[static_cast<std::size_t>(i)].text().as_string();
        EXPECT_EQ(v.consigne(i), "phrase " + q.substr(1, 1));
    }
}
