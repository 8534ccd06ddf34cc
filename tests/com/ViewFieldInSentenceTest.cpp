#include "com/Project/Views/ClassActivite/ViewFieldInSentence.h"
#include "Finger.h"
#include "com/KindHelpers.h"
#include "com/LoneKind.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {
std::string q(const std::string& text) {
    return "<question consigneId=\"1\"><![CDATA[" + text + "]]></question>";
}
} // namespace

TEST(ViewFieldInSentence, SplitsAQuestionIntoWordsAndGaps) {
    auto e = ViewFieldInSentence::Parse("|Io|#sono|#[è¤e]|#[]|#");
    ASSERT_EQ(e.size(), 6u);
    EXPECT_FALSE(e[0].gap);
    EXPECT_EQ(e[0].word, "") << "a question beginning with | starts with an empty word";
    EXPECT_FALSE(e[1].gap);
    EXPECT_EQ(e[2].answers, std::vector<std::string>{"sono"});
    EXPECT_EQ(e[3].answers, (std::vector<std::string>{"è", "e"}));
    EXPECT_EQ(e[4].answers, std::vector<std::string>{""});
    EXPECT_EQ(e[5].answers, std::vector<std::string>{""});
    ASSERT_EQ(ViewFieldInSentence::Parse("Ciao").size(), 1u);
    EXPECT_TRUE(ViewFieldInSentence::Parse("#ciao")[0].gap) << "one element, a gap";
}

// The correction sentence: the answers in place of the gaps and in green, the hints left out,
// the spaces where the sentence wants them.
TEST(ViewFieldInSentence, CorrectionSentence) {
    const std::string slash = "\u00A0/ ";
    struct Case {
        const char* question;
        std::string shows;
        std::vector<std::string> green;
    };
    const Case cases[] = {
        {"Ieri Maria|#è andata|(andare) al mare con|#le|sue amiche.",
         "Ieri Maria è andata al mare con le sue amiche. ",
         {"è andata", "le"}},
        // a hint and a full stop right after a gap: the stop closes up to the answer
        {"Maria|#è|(essere).", "Maria è. ", {"è"}},
        {"Come|#ti chiami|?", "Come ti chiami? ", {"ti chiami"}},
        {"Oggi|#sto|(stare, io) bene, e tu come|#stai|(stare)?",
         "Oggi sto bene, e tu come stai? ",
         {"sto", "stai"}},
        // a hint before the gap goes with its space
        {"Noi (andare)|#andiamo|al cinema.", "Noi andiamo al cinema. ", {"andiamo"}},
        {"Ho|#ventuno|(21) anni.", "Ho ventuno anni. ", {"ventuno"}},
        // an apostrophe holds the space back; an elided answer holds on to the word after it
        {"Bevo un bicchiere d'|#acqua|.", "Bevo un bicchiere d'acqua. ", {"acqua"}},
        // two forms that differ only in their apostrophe show once, as the file writes the first
        {"Vado|#[all'¤all’]|albergo.", "Vado all'albergo. ", {"all'"}},
        {"Sì,|#[l’¤l']|ho visto.", "Sì, l’ho visto. ", {"l’"}},
        {"Vado|#[all'¤alla]|stazione.", "Vado all'" + slash + "alla stazione. ", {"all'" + slash + "alla"}},
        // an answer that begins with a comma takes back the space before it
        {"Sì|#, certo|", "Sì, certo ", {", certo"}},
        // a one-letter word after a gap stays a word
        {"Compro|#il pane|e|#il latte|.", "Compro il pane e il latte. ", {"il pane", "il latte"}},
        // a question beginning with | starts with a single space
        {"|#Sono|stanco.", " Sono stanco. ", {"Sono"}},
        // a closing bracket keeps its space only when something not beginning with - . , follows
        {"(io)|#parlo|", " parlo ", {"parlo"}},
        // an en dash after the first element starts a new line (shown as a line separator)
        {"\u2013 Come stai?|#Bene|\u2013 E tu?", "\u2013 Come stai? Bene\u2028 \u2013 E tu? ", {"Bene"}},
        // a word is HTML, an answer plain text
        {"Il caffè &amp; il latte|#&lt;|", "Il caffè & il latte &lt; ", {"&lt;"}},
    };
    for (const auto& c : cases) {
        auto s = ViewFieldInSentence::CorrectionOf(ViewFieldInSentence::Parse(c.question));
        EXPECT_EQ(shown(s), c.shows) << c.question;
        EXPECT_EQ(greens(s), c.green) << c.question;
    }
}

// Each gap is graded on its own, trimmed and exact; the question is right, partly right or
// wrong by how many of its gaps are right, and the wrong boxes turn red.
TEST(ViewFieldInSentence, GradesEveryGap) {
    struct Case {
        const char* first;
        const char* second;
        int result;
        double points;
        bool firstRed;
    };
    const Case cases[] = {
        {"sono", "sei", 1, 1, false}, {"  sono ", "sei  ", 1, 1, false},
        {"sono", "sèi", 2, 0, false}, {"Sono", "sei", 2, 0, true},
        {"", "", 0, 0, true},         {"sono\u00A0", "se i", 0, 0, true},
    };
    for (const auto& c : cases) {
        LoneKind<ViewFieldInSentence> v(frame(q("Io|#sono|stanco, e tu|#sei|stanco?")));
        v.show(0);
        auto boxes = v.fields("reponse");
        ASSERT_EQ(boxes.size(), 2u);
        Finger finger(v.rt);
        for (int i = 0; i < 2; ++i) {
            v.rt.stage().setFocus(boxes[static_cast<std::size_t>(i)]);
            finger.type(i == 0 ? c.first : c.second);
        }
        v.host.phase = CyclePhase::Correction;
        v.view->ShowCorrection();
        ASSERT_EQ(v.host.scores.size(), 1u);
        EXPECT_EQ(v.host.scores[0], std::make_pair(c.result, c.points)) << c.first << " / " << c.second;
        const char* smiley = c.result == 1 ? "simleyGood" : c.result == 2 ? "simleyMiddle" : "simleyBad";
        EXPECT_TRUE(v.view->childByName(smiley)) << smiley;
        EXPECT_EQ(boxes[0]->defaultTextFormat().color == ExerciseStyle::kWrongRed, c.firstRed) << c.first;
        EXPECT_FALSE(boxes[0]->mouseEnabled()) << "a graded box is inert";
        EXPECT_FALSE(v.rt.stage().focus()) << "the keyboard goes with the graded boxes";
    }
    // A gap whose accepted answer is empty (a fault of the file) takes no empty box as right.
    auto empty = ViewFieldInSentence::Parse("Io|#|stanco.");
    ASSERT_EQ(empty.size(), 3u);
    ASSERT_TRUE(empty[1].gap);
    EXPECT_FALSE(ViewFieldInSentence::IsRight(empty[1], ""));
    EXPECT_FALSE(ViewFieldInSentence::IsRight(empty[1], "  "));
    // A question without a gap is right.
    LoneKind<ViewFieldInSentence> none(frame(q("Ciao.")));
    none.show(0);
    none.view->ShowCorrection();
    EXPECT_EQ(none.host.scores.at(0), std::make_pair(1, 1.0));
}

// A box is sized by its longest answer and three spaces for good, and takes that answer's
// length plus three characters.
TEST(ViewFieldInSentence, BoxesKeepTheirSizeAndLimit) {
    LoneKind<ViewFieldInSentence> v(frame(q("Ho|#[ventotto¤28]|(28) anni.")));
    v.show(0);
    auto box = v.field("reponse");
    ASSERT_TRUE(box);
    const double w = box->width(), h = box->height();
    EXPECT_NEAR(w, platform::TextField::measure("ventotto   ", ExerciseStyle::Text(), false).w, 0.5);
    v.rt.stage().setFocus(box);
    Finger(v.rt).type("ventottotrentatré");
    EXPECT_EQ(box->text(), "ventottotre") << "8 + 3 characters";
    EXPECT_EQ(box->width(), w);
    EXPECT_EQ(box->height(), h);
    EXPECT_EQ(box->numLines(), 1);
    // A rotation lays the sentence out again and keeps what was typed.
    v.view->Resize(500, 800);
    EXPECT_EQ(box->text(), "ventottotre");
}

// The sentence's units: every word element cut into its words, each glued to the unit before it
// where the sentence holds them together.
TEST(ViewFieldInSentence, CutsTheWordsIntoUnitsWithTheirGlue) {
    struct Want {
        std::string shown;
        bool gap, spaceAfter, glued, shiftBefore;
    };
    struct Case {
        const char* question;
        std::vector<Want> units;
    };
    const Case cases[] = {
        // an apostrophe holds the space back and the word after it, though a gap after it is
        // free to open a row; a mark closes up to its gap
        {"Un po' d'|#acqua|?|#sì|grazie.",
         {{"Un", false, true, false, false},
          {"po'", false, true, false, false},
          {"d'", false, false, true, false},
          {"", true, false, false, false},
          {"?", false, true, true, false},
          {"", true, false, false, false},
          {"grazie.", false, true, false, true}}},
        // a hint after a gap goes with it; the words after the hint wrap freely
        {"Ieri Luca|#ha fatto|(fare) i compiti.",
         {{"Ieri", false, true, false, false},
          {"Luca", false, true, false, false},
          {"", true, false, false, false},
          {"(fare)", false, true, true, false},
          {"i", false, true, false, false},
          {"compiti.", false, true, false, false}}},
        // the word after an elided answer holds on to it, a gap's room after it
        {"Vado|#all'|albergo.",
         {{"Vado", false, true, false, false},
          {"", true, false, false, false},
          {"albergo.", false, true, true, true}}},
    };
    for (const auto& c : cases) {
        const auto units = ViewFieldInSentence::UnitsOf(ViewFieldInSentence::Parse(c.question));
        ASSERT_EQ(units.size(), c.units.size()) << c.question;
        for (std::size_t i = 0; i < units.size(); ++i) {
            SCOPED_TRACE(std::string(c.question) + " unit " + std::to_string(i));
            EXPECT_EQ(units[i].shown, c.units[i].shown);
            EXPECT_EQ(units[i].gap, c.units[i].gap);
            EXPECT_EQ(units[i].spaceAfter, c.units[i].spaceAfter);
            EXPECT_EQ(units[i].glued, c.units[i].glued);
            EXPECT_EQ(units[i].shiftBefore, c.units[i].shiftBefore);
        }
    }
}

// The words and boxes flow in rows: a word glued to the next by an apostrophe, a mark closing up
// to the gap before it, a fixed room after a gap otherwise, a space of the text between two words,
// and wrapping between any two words.
TEST(ViewFieldInSentence, FlowsTheSentence) {
    LoneKind<ViewFieldInSentence> v(frame(q("Un po' d'|#acqua|?|#sì|grazie.")));
    v.show(0);
    auto words = v.fields("mot");
    auto boxes = v.fields("reponse");
    ASSERT_EQ(words.size(), 5u);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(words[2]->text(), "d'");
    EXPECT_EQ(words[3]->text(), "?");
    auto right = [](const auto& f) { return f->x() + f->width(); };
    EXPECT_NEAR(words[1]->x(), right(words[0]) + ExerciseStyle::WordSpace(), 1e-9) << "a space of the text";
    EXPECT_DOUBLE_EQ(boxes[0]->x(), right(words[2])) << "no space after an apostrophe";
    EXPECT_DOUBLE_EQ(words[3]->x(), right(boxes[0])) << "the question mark closes up to the gap";
    EXPECT_DOUBLE_EQ(words[4]->x(), right(boxes[1]) + 10) << "a fixed room after a gap";
    for (const auto& f : {words[3], boxes[1], words[4]})
        EXPECT_EQ(f->y(), words[0]->y());

    // Narrow: the words wrap between them, the box that does not fit after them opens the next
    // row and the mark after the gap goes down with it.
    LoneKind<ViewFieldInSentence> narrow(frame(q("Quanti anni hai?|#ventitré|.")));
    narrow.show(0, 200);
    auto nw = narrow.fields("mot");
    auto nb = narrow.field("reponse");
    ASSERT_EQ(nw.size(), 4u);
    EXPECT_EQ(nw[0]->x(), 25);
    EXPECT_EQ(nw[1]->y(), nw[0]->y());
    EXPECT_EQ(nb->x(), 25);
    EXPECT_GT(nb->y(), nw[2]->y());
    EXPECT_EQ(nw[3]->y(), nb->y());
    EXPECT_LE(right(nw[3]), 200);

    // A box wider than the whole width is drawn smaller, to end at the right edge.
    LoneKind<ViewFieldInSentence> tiny(frame(q("Ho|#ventitré|anni.")));
    tiny.show(0, 120);
    auto tb = tiny.field("reponse");
    EXPECT_EQ(tb->x(), 25);
    EXPECT_LT(tb->scaleX(), 1);
    EXPECT_NEAR(right(tb), 120, 1e-6);
}

// A gap that does not fit at the end of a row opens the next one, also after a word that holds
// back its space: the word stays where it stands, at the end of its row or alone on it, and
// nothing passes the right edge or is drawn smaller.
TEST(ViewFieldInSentence, AGapThatDoesNotFitOpensARowAfterAnyWord) {
    const char* cases[] = {
        "Ecco un po' d'|#acqua|.", "dell'|#acqua|.",        "Lei dice: ¡|#basta|!",
        "Chiede: ¿|#dove|?",       "Vado|#all'|#albergo|.",
    };
    auto right = [](const auto& f) { return f->x() + f->width(); };
    for (const char* question : cases) {
        SCOPED_TRACE(question);
        // Laid out wide, everything stands on one row; what comes before the last gap ends at
        // `edge`, the gap and the mark glued to it end at `end`.
        LoneKind<ViewFieldInSentence> wide(frame(q(question)));
        wide.show(0, 2000);
        const auto gap = wide.fields("reponse").back();
        double edge = 0, end = 0;
        for (const auto& f : wide.fields("mot")) {
            double& side = f->x() < gap->x() ? edge : end;
            side = std::max(side, right(f));
        }
        for (const auto& b : wide.fields("reponse"))
            if (b != gap) edge = std::max(edge, right(b));
        end = std::max(end, right(gap));
        // Narrower, the row ends just after what comes before the gap, with no room for the gap,
        // yet room enough for it on a row of its own.
        const double width = std::max(edge + 5, 25 + (end - gap->x()) + 1);
        ASSERT_GT(edge + gap->width(), width);
        LoneKind<ViewFieldInSentence> v(frame(q(question)));
        v.show(0, width);
        const auto words = v.fields("mot"), boxes = v.fields("reponse");
        const auto last = boxes.back();
        EXPECT_DOUBLE_EQ(last->x(), 25) << "the gap opens the next row";
        EXPECT_GT(last->y(), words.front()->y());
        for (const auto& f : words) {
            EXPECT_LE(right(f), width + 1e-6) << f->text();
            EXPECT_DOUBLE_EQ(f->scaleX(), 1) << f->text();
        }
        for (const auto& b : boxes) {
            EXPECT_LE(right(b), width + 1e-6);
            EXPECT_DOUBLE_EQ(b->scaleX(), 1);
        }
        // What comes before the gap keeps its place on the first row.
        const auto wideWords = wide.fields("mot");
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (wideWords[i]->x() >= gap->x()) continue;
            EXPECT_DOUBLE_EQ(words[i]->x(), wideWords[i]->x()) << words[i]->text();
            EXPECT_DOUBLE_EQ(words[i]->y(), words.front()->y()) << words[i]->text();
        }
        if (boxes.size() > 1) {
            EXPECT_DOUBLE_EQ(boxes.front()->y(), words.front()->y());
        }
    }
}

TEST(ViewFieldInSentence, BoxesIgnoreThePointerWhileTheContentScrolls) {
    LoneKind<ViewFieldInSentence> v(frame(q("Io|#sono|e tu|#sei|.")));
    v.show(0);
    auto boxes = v.fields("reponse");
    v.view->ScrollActif();
    for (const auto& b : boxes)
        EXPECT_FALSE(b->mouseEnabled());
    v.view->ScrollInActif();
    for (const auto& b : boxes)
        EXPECT_TRUE(b->mouseEnabled());
    v.view->ScrollActif();
    v.host.phase = CyclePhase::Correction;
    v.view->ScrollInActif();
    for (const auto& b : boxes)
        EXPECT_FALSE(b->mouseEnabled()) << "back only in the Question phase";
}
