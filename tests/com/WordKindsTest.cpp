#include "Finger.h"
#include "com/KindHelpers.h"
#include "com/LoneKind.h"
#include "com/Project/Views/ClassActivite/ViewCorrect.h"
#include "com/Project/Views/ClassActivite/ViewCorrectMultiple.h"
#include "com/Project/Views/ClassActivite/ViewMaj.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "platform/scene/Events.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {
std::string q(const std::string& text) {
    return "<question><![CDATA[" + text + "]]></question>";
}
std::optional<std::uint32_t> lineColour(const ViewBtEtiqBarre& l) {
    for (const auto& s : l.line()->graphics().shapes())
        if (s.stroke) return s.stroke->rgb;
    return std::nullopt;
}
bool red(const ViewBtEtiqBarre& l) {
    return l.text()->textFormatAt(0).color == ExerciseStyle::kWrongRed;
}
} // namespace

TEST(ViewBtEtiqBarre, StrikesAtEachPressAndTakesAColour) {
    LoneKind<ViewCorrect> v(frame(q("x"))); // fonts and a stage
    auto l = std::make_shared<ViewBtEtiqBarre>("parola", ExerciseStyle::Text(), true, true, true);
    v.rt.stage().addChild(l);
    EXPECT_TRUE(l->line()->visible()) << "made struck";
    int presses = 0;
    auto sub = l->listen(ViewBtEtiqBarre::EVENT_PRESS, [&](platform::Event&) { ++presses; });
    Finger finger(v.rt);
    finger.tap(*l);
    EXPECT_TRUE(l->selected()) << "inactive: nothing changes";
    EXPECT_EQ(presses, 0);
    l->Active();
    finger.press(*l);
    EXPECT_FALSE(l->selected()) << "at the press itself";
    finger.release();
    finger.tap(*l);
    EXPECT_TRUE(l->selected());
    EXPECT_EQ(presses, 2);

    auto plain = std::make_shared<ViewBtEtiqBarre>("mare", ExerciseStyle::Text(), false, false, false);
    plain->SetColor(0xFF0000);
    EXPECT_FALSE(plain->line()->visible());
    EXPECT_EQ(plain->text()->textFormatAt(0).color, 0xFF0000u);
    plain->selected(true);
    EXPECT_TRUE(plain->line()->visible());
    EXPECT_EQ(lineColour(*plain), 0xFF0000u) << "struck later, in the new colour";

    // Either way the word stands inside the label's box with room on each side.
    for (const auto& label : {l, plain}) {
        const platform::Rect box = label->box(), word = label->text()->getBounds(label.get());
        EXPECT_GT(word.x, box.x);
        EXPECT_LT(word.right(), box.right());
        EXPECT_GE(word.y, box.y);
        EXPECT_LE(word.bottom(), box.bottom());
    }
}

TEST(ViewCorrect, ReadsMarksAndGrades) {
    using W = ViewCorrect::Word;
    EXPECT_EQ(ViewCorrect::WordsOf("Ieri #io# ho mangiato."),
              (std::vector<W>{{"Ieri", false}, {"io", true}, {"ho", false}, {"mangiato.", false}}));
    EXPECT_EQ(ViewCorrect::WordsOf("#è,"), (std::vector<W>{{"è", true}})) << "the last character goes";
    EXPECT_EQ(ViewCorrect::WordsOf("a  b").size(), 3u) << "two spaces give an empty word";
    EXPECT_EQ(ViewCorrect::RightSentence(ViewCorrect::WordsOf("Ieri #io# ho mangiato.")),
              "Ieri ho mangiato. ");

    struct Case {
        const char* sentence;
        std::vector<bool> struck;
        int result;
    };
    const Case cases[] = {
        {"Oggi piove.", {false, false}, 1},         {"Oggi piove.", {true, false}, 0},
        {"Ieri #io# ho", {false, true, false}, 1},  {"Ieri #io# ho", {true, false, false}, 0},
        {"Ieri #io# ho", {false, false, false}, 0}, {"#a# #b# c", {true, false, false}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewCorrect::Result(ViewCorrect::WordsOf(c.sentence), c.struck), c.result) << c.sentence;
}

// One word struck at most; a wrongly struck word turns red; after the correction nothing reacts,
// also after a scroll.
TEST(ViewCorrect, StrikesOneWordAtMost) {
    LoneKind<ViewCorrect> v(frame(q("Ieri #io# ho mangiato.")));
    v.show(0);
    Finger finger(v.rt);
    const auto& l = v.view->labels();
    ASSERT_EQ(l.size(), 4u);
    finger.tap(*l[1]);
    finger.tap(*l[2]);
    EXPECT_FALSE(l[1]->selected());
    EXPECT_TRUE(l[2]->selected());
    const double gap =
        l[1]->text()->getBounds(v.view.get()).x - l[0]->text()->getBounds(v.view.get()).right();
    const double space = platform::TextField::measure("a a", ExerciseStyle::Text(), false).w -
                         platform::TextField::measure("aa", ExerciseStyle::Text(), false).w;
    EXPECT_GE(gap + 2 * platform::TextField::kGutter, space) << "two words stand at least a space apart";
    v.host.phase = CyclePhase::Correction;
    v.view->ShowCorrection();
    EXPECT_EQ(v.host.scores.at(0), std::make_pair(0, 0.0));
    EXPECT_TRUE(red(*l[2]));
    EXPECT_FALSE(red(*l[1])) << "a marked word is never recoloured";
    EXPECT_EQ(v.field("correction")->text(), "Ieri ho mangiato. ");
    v.view->ScrollActif();
    v.view->ScrollInActif();
    finger.tap(*l[0]);
    EXPECT_FALSE(l[0]->selected());
}

TEST(ViewCorrectMultiple, CutsTheSentence) {
    using P = ViewCorrectMultiple::Piece;
    struct Case {
        const char* sentence;
        std::vector<std::string> elements;
    };
    const Case cases[] = {
        {"Ieri <-sono andato|#ho andato-> al mare.", {"Ieri", "<-sono andato|#ho andato->", "al", "mare."}},
        {"<-Questo|#Questa-> libro.", {"<-Questo|#Questa->", "libro."}},
        {"Un <-bel|#bello->.", {"Un", "<-bel|#bello->."}},
        {"Un <-bel|#bello senza fine", {"Un"}}, // a group left open swallows the rest
        {"a-> b", {"a->", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewCorrectMultiple::ElementsOf(c.sentence), c.elements) << c.sentence;

    EXPECT_EQ(ViewCorrectMultiple::PiecesOf("Ieri"), (std::vector<P>{{false, "Ieri "}}));
    EXPECT_EQ(ViewCorrectMultiple::PiecesOf("<-bel|#bello->."),
              (std::vector<P>{{false, ""}, {true, "bel", true}, {true, "bello", false}, {false, "."}}));
    EXPECT_EQ(ViewCorrectMultiple::PiecesOf("d<-#a|b->"),
              (std::vector<P>{{false, "d"}, {true, "a", false}, {true, "b", true}, {false, ""}}));
    EXPECT_EQ(ViewCorrectMultiple::PiecesOf("<-solo->"),
              (std::vector<P>{{false, ""}, {false, "solo"}, {false, ""}}))
        << "a group without | is plain text";
    EXPECT_EQ(ViewCorrectMultiple::PiecesOf("<-#|a->")[1], (P{true, "", false})) << "an empty wrong choice";
}

// Every choice is graded: a right one standing and a wrong one struck are handled right.
TEST(ViewCorrectMultiple, GradesEveryChoice) {
    struct Case {
        const char* sentence;
        std::vector<bool> struck; // one per choice, in text order
        int result;
    };
    const Case cases[] = {
        {"Un <-bel|#bello-> libro.", {false, true}, 1},
        {"Un <-bel|#bello-> libro.", {true, true}, 2},
        {"Un <-bel|#bello-> libro.", {false, false}, 2},
        {"Un <-bel|#bello-> libro.", {true, false}, 0},
        {"<-a|b|#c-> d", {false, false, false}, 2},
        {"Nessun gruppo.", {}, 1},
        {"<-a|#b-> e <-c|#d->", {false, true, false, false}, 2},
    };
    for (const auto& c : cases) {
        LoneKind<ViewCorrectMultiple> v(frame(q(c.sentence)));
        v.show(0);
        Finger finger(v.rt);
        const auto& choices = v.view->choices();
        ASSERT_EQ(choices.size(), c.struck.size()) << c.sentence;
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (c.struck[i]) finger.tap(*choices[i]);
        v.host.phase = CyclePhase::Correction;
        v.view->ShowCorrection();
        EXPECT_EQ(v.host.scores.at(0).first, c.result) << c.sentence;
        for (std::size_t i = 0; i < choices.size(); ++i)
            EXPECT_EQ(red(*choices[i]), choices[i]->isGood() == c.struck[i]) << c.sentence << " " << i;
    }
}

// Choices side by side stand 10 units apart (times the scale); a press strikes at once, and a
// scroll that follows keeps the strike; the correction shows the right choices in green, which
// may be struck and restored without changing anything.
TEST(ViewCorrectMultiple, LaysOutAndCorrects) {
    LoneKind<ViewCorrectMultiple> v(frame(q("Ho visto <-un bel|#un bello-> film.")), 2);
    v.show(0);
    Finger finger(v.rt);
    const auto& c = v.view->choices();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_DOUBLE_EQ(c[1]->x(), c[0]->x() + c[0]->getBounds(v.view.get()).w + 20);
    finger.press(*c[1]);
    v.view->ScrollActif();
    finger.moveTo({500, 100});
    finger.release();
    EXPECT_TRUE(c[1]->selected()) << "the press struck it";
    finger.tap(*c[0]);
    EXPECT_FALSE(c[0]->selected()) << "still while the content scrolls";
    v.view->ScrollInActif();
    v.host.phase = CyclePhase::Correction;
    v.view->ShowCorrection();
    EXPECT_EQ(v.host.scores.at(0), std::make_pair(1, 1.0));
    const auto& cor = v.view->correction();
    std::vector<ViewBtEtiqBarre*> green;
    for (const auto& n : cor)
        if (auto* l = dynamic_cast<ViewBtEtiqBarre*>(n.get())) green.push_back(l);
    ASSERT_EQ(green.size(), 1u) << "the wrong choice is left out";
    EXPECT_EQ(green[0]->text()->text(), "un bel");
    EXPECT_EQ(green[0]->text()->textFormatAt(0).color, ExerciseStyle::kCorrectionGreen);
    EXPECT_GT(cor[0]->y(), c[0]->y());
    finger.tap(*green[0]);
    EXPECT_TRUE(green[0]->selected());
    finger.tap(*c[0]);
    EXPECT_FALSE(c[0]->selected()) << "the learner's choices are inert";
    EXPECT_EQ(v.host.scores.size(), 1u);
}

// A text of the sentence stands as its words, each with its space, so that the sentence wraps
// between them: a group without choices is such a text.
TEST(ViewCorrectMultiple, ShowsItsTextsWordByWord) {
    LoneKind<ViewCorrectMultiple> v(frame(q("<-tre parole qui-> fine")));
    v.show(0);
    std::vector<std::string> shown;
    for (const auto& f : v.fields("mot"))
        shown.push_back(f->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"", "tre ", "parole ", "qui", "", "fine "}));
}

TEST(ViewBtEtiqMaj, CapitalisesAndRestores) {
    LoneKind<ViewMaj> v(frame("<question><word>x</word></question>"));
    struct Case {
        const char* written;
        int presses;
        const char* shows;
    };
    const Case cases[] = {
        {"Roma", 0, "Roma"},   {"roma", 1, "Roma"}, {"Roma", 2, "roma"},    {"McDonald", 2, "mcdonald"},
        {"'ciao", 1, "'ciao"}, {"èra", 1, "Èra"},   {"<b>bo</b>", 1, "Bo"},
    };
    for (const auto& c : cases) {
        auto l = std::make_shared<ViewBtEtiqMaj>(c.written, ExerciseStyle::Text());
        v.rt.stage().addChild(l);
        l->Active();
        for (int i = 0; i < c.presses; ++i)
            Finger(v.rt).tap(*l);
        EXPECT_EQ(l->text()->text(), c.shows) << c.written;
        EXPECT_EQ(l->selected(), c.presses % 2 == 1);
        l->SetColor(0xFF0000);
        EXPECT_EQ(l->text()->textFormatAt(0).color, 0xFF0000u);
        if (l->text()->length() > 1) {
            EXPECT_NE(l->text()->textFormatAt(1).color, 0xFF0000u);
        }
        l->removeFromParent();
    }
}

TEST(ViewMaj, GradesCapitals) {
    pugi::xml_document doc;
    doc.load_string("<question><word isGood='1'>domani</word><word>vado</word><word>a</word>"
                    "<word isGood='1'>roma</word><word>lunedì.</word></question>");
    auto words = ViewMaj::WordsOf(doc.child("question"));
    struct Case {
        std::vector<bool> caps;
        int result;
    };
    const Case cases[] = {
        {{true, false, false, true, false}, 1},  {{true, false, false, true, true}, 2},
        {{true, false, false, false, false}, 2}, {{false, false, false, false, false}, 0},
        {{false, true, false, false, false}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewMaj::Result(words, c.caps), c.result);
    pugi::xml_document none;
    none.load_string("<question><word>oggi</word><word>piove.</word></question>");
    auto plain = ViewMaj::WordsOf(none.child("question"));
    EXPECT_EQ(ViewMaj::Result(plain, {false, false}), 1);
    EXPECT_EQ(ViewMaj::Result(plain, {true, false}), 0);

    pugi::xml_document joined;
    joined.load_string(
        "<question><word isGood='1'>vado</word><word>nell'</word><word isGood='1'>umbria</word>"
        "<word>Bella.</word></question>");
    auto s = ViewMaj::RightSentence(ViewMaj::WordsOf(joined.child("question")));
    EXPECT_EQ(shown(s), "Vado nell'Umbria Bella. ") << "as written, capitals added";
    ASSERT_EQ(s.Ranges().size(), 2u);
    EXPECT_EQ(s.Ranges()[0].begin, 0);
    EXPECT_EQ(s.Ranges()[1].begin, 10);
    EXPECT_EQ(ViewMaj::LabelText("nell'"), "nell'");
    EXPECT_EQ(ViewMaj::LabelText("italo-"), "italo-");
    EXPECT_EQ(ViewMaj::LabelText("roma"), "roma\u00A0");
}

// Each press lays the sentence out again (the scrolling is set afresh only if the height
// changes); the correction reddens the initial of every word handled wrong.
TEST(ViewMaj, PressesReflowAndTheCorrectionMarks) {
    LoneKind<ViewMaj> v(frame("<question><word isGood='1'>domani</word><word>vado</word><word>a</word>"
                              "<word isGood='1'>roma</word></question>"));
    v.show(0);
    Finger finger(v.rt);
    const auto& l = v.view->labels();
    const int updates = v.host.scrollUpdates;
    const double before = l[1]->x();
    finger.tap(*l[0]);
    EXPECT_EQ(l[0]->text()->text(), "Domani\u00A0");
    EXPECT_EQ(v.host.scrollUpdates, updates) << "the same height: the scrolling is left as it is";
    EXPECT_NE(l[1]->x(), before) << "the next word moved with the wider capital";
    finger.tap(*l[1]);
    v.host.phase = CyclePhase::Correction;
    v.view->ShowCorrection();
    EXPECT_EQ(v.host.scores.at(0), std::make_pair(2, 0.0));
    auto isRed = [](const ViewBtEtiqMaj& x) {
        return x.text()->textFormatAt(0).color == ExerciseStyle::kWrongRed;
    };
    EXPECT_FALSE(isRed(*l[0]));
    EXPECT_TRUE(isRed(*l[1]));
    EXPECT_FALSE(isRed(*l[2]));
    EXPECT_TRUE(isRed(*l[3]));
    EXPECT_EQ(v.field("correction")->text(), "Domani vado a Roma ");

    // A word ending with an apostrophe meets the next one letter to letter.
    LoneKind<ViewMaj> joined(frame("<question><word>dell'</word><word>acqua</word></question>"));
    joined.show(0);
    const auto& j = joined.view->labels();
    EXPECT_DOUBLE_EQ(j[1]->x(), j[0]->x() + j[0]->width() - 2 * platform::TextField::kGutter);
}

// A rotation lays the sentence out again and keeps every strike and capital.
TEST(WordKinds, ARotationKeepsStrikesAndCapitals) {
    LoneKind<ViewCorrect> strike(frame(q("Ieri #io# ho mangiato.")));
    strike.show(0);
    Finger(strike.rt).tap(*strike.view->labels()[1]);
    strike.view->Resize(400, 900);
    EXPECT_TRUE(strike.view->labels()[1]->selected());

    LoneKind<ViewCorrectMultiple> choices(frame(q("Un <-bel|#bello-> libro.")));
    choices.show(0);
    Finger(choices.rt).tap(*choices.view->choices()[1]);
    choices.view->Resize(400, 900);
    EXPECT_TRUE(choices.view->choices()[1]->selected());

    LoneKind<ViewMaj> caps(frame("<question><word isGood='1'>roma</word><word>è</word></question>"));
    caps.show(0);
    Finger(caps.rt).tap(*caps.view->labels()[0]);
    caps.view->Resize(400, 900);
    EXPECT_EQ(caps.view->labels()[0]->text()->text(), "Roma\u00A0");
}
