// Inputs the fuzz targets of fuzz/ found faults with, each run through the calls its target makes,
// with the result that is right.

#include "TestSupport.h"
#include "com/Project/Check/AnswerKey.h"
#include "com/Project/Check/CheckHost.h"
#include "com/Project/Check/CheckReport.h"
#include "com/Project/Check/KindRules.h"
#include "com/Project/Views/ClassActivite/ExerciseKinds.h"
#include "com/Project/Views/ClassActivite/ViewEmpty.h"
#include "com/Project/Views/ClassActivite/ViewFieldInSentence.h"
#include "com/Project/Views/ClassActivite/ViewInsertInCorrectOrder.h"
#include "com/Project/Views/ClassActivite/ViewInsertInSentence.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/scene/Stage.h"
#include "platform/system/Package.h"
#include "platform/system/Random.h"
#include "platform/system/Runtime.h"
#include "platform/text/HtmlText.h"
#include "platform/text/Unicode.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>

namespace {
// The most memory the process has held so far, in MB.
long peakMemoryMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Plays every question of an exercise file of the kind as the content check and the views target
// play it (its own right answer, then the grading) and returns the results.
std::vector<int> playRight(const std::string& kind, const std::string& xml) {
    testing_support::TraceCatcher trace;
    if (!platform::FontRegistry::installed())
        platform::FontRegistry::install(std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/fonts");
    platform::PangoTextLayout::registerEngine();
    const std::string previous = platform::Package::root();
    platform::Package::setRoot(GRAMMATICA_SOURCE_DIR);
    platform::Random::seed(1);
    auto doc = std::make_shared<pugi::xml_document>();
    std::vector<int> results;
    if (!doc->load_string(xml.c_str())) return results;
    platform::Runtime rt(1080, 1920, true);
    CheckHost host;
    auto view = ExerciseKinds::create(kind, doc);
    if (!view) return results;
    view->SetHost(&host);
    rt.stage().addChild(view);
    for (int i = 0; i < view->GetNbQuestion(); ++i)
        results.push_back(host.Play(*view, i, true));
    view->destructeur();
    platform::Package::setRoot(previous);
    return results;
}
} // namespace

// For the drag kinds the answer key looked for each tile by comparing the text the tile shows with
// the text the file writes, so that a tile written with markup ("<b>da</b>", "l&apos;") was never
// placed; the question then graded wrong and the content check reported a right question.
TEST(FuzzRegression, TilesWrittenWithMarkupAreGivenTheirPlace) {
    struct Case {
        const char* kind;
        const char* question;
    };
    const Case cases[] = {
        {"ViewInsertInSentence",
         "<question><sentence>Conosco Marco|#1|dieci anni.</sentence>"
         "<reply id=\"1\"><![CDATA[<b>da</b>]]></reply><reply id=\"2\">per</reply></question>"},
        {"ViewInsertInSentence",
         "<question><sentence>Vedo|#1|amica.</sentence>"
         "<reply id=\"1\"><![CDATA[l&apos;]]></reply><reply id=\"2\">la</reply></question>"},
        {"ViewInsertInCorrectOrder",
         "<question><answerGood><![CDATA[Vado|#<b>a</b>#casa|stasera.]]></answerGood>"
         "<other>in</other></question>"},
        {"ViewOrderSentence",
         "<question ponctuation=\".\"><![CDATA[<b>io</b>#vado#a casa#con Anna#stasera]]></question>"},
    };
    for (const auto& c : cases) {
        const std::string xml = std::string("<data><QuestionAleatoire>false</QuestionAleatoire>"
                                            "<consigne>Faites glisser.</consigne>") +
                                c.question + "</data>";
        EXPECT_EQ(playRight(c.kind, xml), std::vector<int>{1}) << c.kind << " " << c.question;
    }
}

// One reply id of nine or ten digits once made the groups of a question allocate hundreds of
// millions of empty groups (4.8 GB and some 40 seconds for id 2000000000). A question of two
// replies must be read in a few megabytes whatever their ids.
TEST(FuzzRegression, ListGapsWithLargeReplyIdsReadAsAnyOther) {
    struct Case {
        const char* id;
        const char* other; // a second reply of the same tens
    };
    // In growing order: the process's peak memory only shows a larger allocation than the last.
    const Case cases[] = {
        {"999999990", "999999999"}, {"2000000000", "2000000001"}, {"2147483640", "2147483647"}};
    for (const auto& c : cases) {
        const std::string xml = std::string("<question><sentence>Vedo #") + c.id +
                                "# cane.</sentence><reply id=\"" + c.id + "\">il</reply><reply id=\"" +
                                c.other + "\">lo</reply></question>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        const pugi::xml_node q = doc.document_element();

        const long before = peakMemoryMb();
        CheckReport report;
        report.setFile("Theme1/01.xml", xml);
        KindRules::Check("ViewEmpty", q, report);
        EXPECT_EQ(report.faults(), 0) << c.id;
        const auto groups = ViewEmpty::GroupsOf(q);
        EXPECT_LT(peakMemoryMb() - before, 64) << c.id;

        std::size_t withBoth = 0;
        for (const auto& g : groups)
            if (g.size() == 2 && g[0].value == "il" && g[1].value == "lo") ++withBoth;
        EXPECT_EQ(withBoth, 1u) << c.id;
        const auto tokens = ViewEmpty::Tokens(q.child("sentence").text().get());
        EXPECT_EQ(platform::HtmlText::shownText(ViewEmpty::CorrectionOf(tokens, groups).Html()),
                  "Vedo il cane. ")
            << c.id;
    }
}

// A relative font size that reads as infinite (a number of more than 308 digits) made the size
// infinite, and the opposite one inside it then made it no number at all, which the "at least 1"
// rule of relative sizes let through to the text layout.
TEST(FuzzRegression, RelativeFontSizesStayDrawable) {
    const std::string huge(320, '9');
    const std::string cases[] = {
        "<font size=\"+" + huge + "\"><font size=\"-" + huge + "\">x</font></font>",
        "<font size=\"-" + huge + "\"><font size=\"+" + huge + "\">x</font></font>",
        "<font size=\"" + huge + "\"><font size=\"-" + huge + "\">x</font></font>",
    };
    for (const auto& html : cases) {
        const platform::RichText r = platform::HtmlText::parse(html, platform::CharStyle{});
        ASSERT_EQ(r.text, U"x");
        ASSERT_EQ(r.styles.size(), 1u);
        EXPECT_TRUE(r.styles[0].size >= 1 && r.styles[0].size <= 10000) << r.styles[0].size;
    }
}

// A long correction sentence counts exactly what it shows and colours its last answer (the
// benchmark prints the time a sentence of 2,000 words takes). Here 300 words of two letters.
TEST(FuzzRegression, LongCorrectionSentencesCountWhatTheyShow) {
    constexpr int kWords = 300;
    std::string bars, spaces;
    for (int i = 0; i < kWords; ++i) {
        bars += "ab|";
        spaces += "ab ";
    }
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<question><reply id=\"1\">x</reply></question>"));
    const pugi::xml_node q = doc.document_element();
    struct Case {
        const char* kind;
        std::function<CorrectionSentence()> build;
        int shown;  // the characters the sentence shows
        int answer; // where its last answer, in green, ends
    };
    const Case cases[] = {
        {"ViewFieldInSentence",
         [&] { return ViewFieldInSentence::CorrectionOf(ViewFieldInSentence::Parse(bars + "#x")); },
         kWords * 3 + 1, kWords * 3 + 1},
        {"ViewEmpty",
         [&] { return ViewEmpty::CorrectionOf(ViewEmpty::Tokens(spaces + "#1#"), ViewEmpty::GroupsOf(q)); },
         kWords * 3 + 2, kWords * 3 + 1},
        {"ViewInsertInSentence",
         [&] {
             return ViewInsertInSentence::CorrectionOf(SentenceText::Split(bars + "#1", "|"),
                                                       ViewInsertInSentence::RepliesOf(q));
         },
         kWords * 3 + 1, kWords * 3 + 1},
        {"ViewInsertInCorrectOrder",
         [&] { return ViewInsertInCorrectOrder::CorrectionOf(SentenceText::Split(bars + "#x", "|")); },
         kWords * 3 + 1, kWords * 3 + 1},
    };
    for (const auto& c : cases) {
        const CorrectionSentence s = c.build();
        EXPECT_EQ(s.ShownLength(), c.shown) << c.kind;
        EXPECT_EQ(static_cast<std::size_t>(s.ShownLength()),
                  platform::Unicode::length(platform::HtmlText::shownText(s.Html())))
            << c.kind << ": counted as read whole";
        ASSERT_FALSE(s.Ranges().empty()) << c.kind;
        EXPECT_EQ(s.Ranges().back().end, c.answer) << c.kind;
    }
}
