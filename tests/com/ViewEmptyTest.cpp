#include "com/Project/Views/ClassActivite/ViewEmpty.h"
#include "Finger.h"
#include "com/KindHelpers.h"
#include "com/LoneKind.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"

#include <gtest/gtest.h>

using namespace testing_support;
using Choice = ViewListeTxt::Choice;
using platform::Point;

namespace {
// A question of the sentence and its replies, ids from 1.
std::string q(const std::string& sentence, const std::vector<std::string>& replies) {
    std::string xml = "<question><sentence><![CDATA[" + sentence + "]]></sentence>";
    for (std::size_t i = 0; i < replies.size(); ++i)
        xml += "<reply id=\"" + std::to_string(i + 1) + "\"><![CDATA[" + replies[i] + "]]></reply>";
    return xml + "</question>";
}
const std::vector<std::string> kArticles = {"il", "lo", "la", "l'"};

std::shared_ptr<platform::Node> rowOf(const ViewListeTxt& list, int id) {
    for (const auto& r : list.rows())
        if (r->name() == std::to_string(id)) return r;
    return nullptr;
}
} // namespace

TEST(ViewListeTxt, SplitsItsToken) {
    struct Case {
        const char* token;
        const char* before;
        const char* juste;
        const char* after;
    };
    const Case cases[] = {
        {"#2#", "", "2", ""},           {"ross#1#", "ross", "1", ""}, {"#3#.", "", "3", "."},
        {"stud#4#,", "stud", "4", ","}, {"#5", "", "5", ""},          {"senza", "senza", "", ""},
    };
    for (const auto& c : cases) {
        auto t = ViewListeTxt::Token::Split(c.token);
        EXPECT_EQ(t.before, c.before) << c.token;
        EXPECT_EQ(t.juste, c.juste) << c.token;
        EXPECT_EQ(t.after, c.after) << c.token;
    }
}

TEST(ViewEmpty, GroupsRepliesByTensAndGradesAsNumbers) {
    pugi::xml_document doc;
    doc.load_string("<question><reply id='3'>c</reply><reply id='1'>a</reply><reply id='12'>x</reply>"
                    "<reply id='-4'>n</reply></question>");
    auto groups = ViewEmpty::GroupsOf(doc.child("question"));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], (std::vector<Choice>{{3, "c"}, {1, "a"}})) << "file order within a group";
    EXPECT_EQ(groups[1], (std::vector<Choice>{{12, "x"}}));

    // A repeated id would grade its second reply right while the correction shows the first: the
    // first one stands alone.
    doc.load_string(
        "<question><reply id='1'>il</reply><reply id='1'>lo</reply><reply id='2'>la</reply></question>");
    EXPECT_EQ(ViewEmpty::GroupsOf(doc.child("question")),
              (std::vector<std::vector<Choice>>{{{1, "il"}, {2, "la"}}}));

    EXPECT_TRUE(ViewEmpty::IsRight("3", 3));
    EXPECT_TRUE(ViewEmpty::IsRight("03", 3)) << "compared as numbers";
    EXPECT_FALSE(ViewEmpty::IsRight("3", 0)) << "nothing chosen";
    EXPECT_FALSE(ViewEmpty::IsRight("0", 0));
    EXPECT_FALSE(ViewEmpty::IsRight("4", 3));
}

// The correction: every gap filled with its right choice in green, glued to its texts.
TEST(ViewEmpty, CorrectionSentence) {
    const std::vector<std::vector<Choice>> groups = {{{1, "il"}, {2, "lo"}, {3, "a"}, {4, "l'"}, {5, "o"}}};
    struct Case {
        const char* sentence;
        std::string shows;
        std::vector<std::string> green;
    };
    const Case cases[] = {
        {"Ho visto #2# studente.", "Ho visto lo studente. ", {"lo"}},
        {"La casa è ross#3#.", "La casa è rossa. ", {"a"}}, // a before-text glued in front
        {"Ecco #1# libro e #2# zaino.", "Ecco il libro e lo zaino. ", {"il", "lo"}},
        {"Mangio #1#.", "Mangio il. ", {"il"}},                  // an after-text glued behind
        {"#5#", "o ", {"o"}},                                    // a gap alone
        {"È #4# amica di Sara.", "È l'amica di Sara. ", {"l'"}}, // an elided choice holds on
        {"Ciao #4#", "Ciao l' ", {"l'"}},
        {"Sì #03# \u2013 No.", "Sì a \u2028\u2013 No. ", {"a"}}, // a new line before an en dash
        {"Ecco #9#.", "Ecco . ", {}},                            // a right id that names no reply
        {"Una frase ", "Una frase  ", {}},
    };
    for (const auto& c : cases) {
        auto s = ViewEmpty::CorrectionOf(ViewEmpty::Tokens(c.sentence), groups);
        EXPECT_EQ(shown(s), c.shows) << c.sentence;
        EXPECT_EQ(greens(s), c.green) << c.sentence;
    }
}

// A list opens on a press, shows its group's choices in rows of alternating colours, closes on
// a choice showing it, and can be chosen again.
TEST(ViewEmpty, ListsOpenChooseAndClose) {
    LoneKind<ViewEmpty> v(frame(q("Ecco #1# libro e #2# zaino.", kArticles)));
    v.show(0);
    Finger finger(v.rt);
    const auto& lists = v.view->lists();
    ASSERT_EQ(lists.size(), 2u);
    auto& a = *lists[0];
    auto& b = *lists[1];
    EXPECT_EQ(a.shownChoice()->text(), "---");
    EXPECT_EQ(a.GetSelected(), 0);
    ASSERT_EQ(a.rows().size(), 4u);
    for (std::size_t i = 0; i < a.rows().size(); ++i) {
        EXPECT_EQ(a.rows()[i]->name(), b.rows()[i]->name()) << "one group, one order";
        const auto& shapes = a.rows()[i]->graphics().shapes();
        ASSERT_FALSE(shapes.empty());
        EXPECT_EQ(shapes[0].fill->rgb, i % 2 == 0 ? 0xE1E8EEu : 0xFFFFFFu);
    }

    finger.press(*a.childByName("liste"));
    finger.release();
    EXPECT_TRUE(a.isOpen());
    EXPECT_EQ(v.view->children().back().get(), &a) << "an open list shows above the sentence";
    finger.tap(*rowOf(a, 2));
    EXPECT_FALSE(a.isOpen());
    EXPECT_EQ(a.GetSelected(), 2);
    EXPECT_EQ(a.shownChoice()->text(), "lo");
    finger.tap(*a.childByName("liste"));
    finger.tap(*rowOf(a, 1));
    EXPECT_EQ(a.GetSelected(), 1);
    EXPECT_EQ(a.shownChoice()->text(), "il");

    // Opening one closes the other; a press beside the lists closes the open one.
    finger.tap(*a.childByName("liste"));
    finger.tap(*b.childByName("liste"));
    EXPECT_FALSE(a.isOpen());
    EXPECT_TRUE(b.isOpen());
    finger.pressAt({540, 1700});
    finger.release();
    EXPECT_FALSE(b.isOpen());
    EXPECT_EQ(b.GetSelected(), 0);
}

// A scroll of the content closes the open list and chooses nothing; the lists react again only
// in the Question phase. A list switched off on its own stays as it is.
TEST(ViewEmpty, ListsStillWhileTheContentScrolls) {
    LoneKind<ViewEmpty> v(frame(q("Ecco #1# libro.", kArticles)));
    v.show(0);
    Finger finger(v.rt);
    auto& list = *v.view->lists()[0];
    finger.tap(*list.childByName("liste"));
    auto row = rowOf(list, 3);
    finger.press(*row);
    v.view->ScrollActif();
    finger.release();
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(list.GetSelected(), 0) << "a scroll chooses nothing";
    finger.tap(*list.childByName("liste"));
    EXPECT_FALSE(list.isOpen()) << "inactive while scrolling";
    v.view->ScrollInActif();
    finger.tap(*list.childByName("liste"));
    EXPECT_TRUE(list.isOpen());
    list.UnActive();
    EXPECT_TRUE(list.isOpen()) << "an inactive list stays open";
    finger.tap(*rowOf(list, 3));
    EXPECT_EQ(list.GetSelected(), 0);
    list.Active();

    v.view->ScrollActif();
    v.host.phase = CyclePhase::Correction;
    v.view->ScrollInActif();
    finger.tap(*list.childByName("liste"));
    EXPECT_FALSE(list.isOpen()) << "back only in the Question phase";
}

TEST(ViewEmpty, GradesEveryGap) {
    struct Case {
        int first, second; // the ids chosen, 0 for none
        int result;
        double points;
    };
    const Case cases[] = {{1, 2, 1, 1}, {1, 3, 2, 0}, {0, 2, 2, 0}, {2, 1, 0, 0}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        LoneKind<ViewEmpty> v(frame(q("Ecco #1# libro e #2# zaino.", kArticles)));
        v.show(0);
        Finger finger(v.rt);
        const auto& lists = v.view->lists();
        for (std::size_t i = 0; i < 2; ++i) {
            int id = i == 0 ? c.first : c.second;
            if (!id) continue;
            finger.tap(*lists[i]->childByName("liste"));
            finger.tap(*rowOf(*lists[i], id));
        }
        finger.tap(*lists[0]->childByName("liste")); // left open when graded
        v.host.phase = CyclePhase::Correction;
        v.view->ShowCorrection();
        ASSERT_EQ(v.host.scores.size(), 1u);
        EXPECT_EQ(v.host.scores[0], std::make_pair(c.result, c.points)) << c.first << " " << c.second;
        for (std::size_t i = 0; i < 2; ++i) {
            bool right = (i == 0 ? c.first : c.second) == static_cast<int>(i) + 1;
            EXPECT_FALSE(lists[i]->isOpen());
            EXPECT_EQ(lists[i]->shownChoice()->textFormatAt(0).color == ExerciseStyle::kWrongRed, !right);
        }
        auto correction = v.field("correction");
        ASSERT_TRUE(correction);
        EXPECT_EQ(correction->text(), "Ecco il libro e lo zaino. ");
        finger.tap(*lists[1]->childByName("liste"));
        EXPECT_FALSE(lists[1]->isOpen()) << "graded lists are inert";
    }
}

// A gap names its right reply in any way its grading reads ("+12", "12.0" for 12): its list shows
// the choices of that reply's group, and choosing that reply grades right.
TEST(ViewEmpty, AListShowsTheGroupItsGradingReads) {
    for (const char* id : {"12", "+12", "12.0"}) {
        LoneKind<ViewEmpty> v(frame(std::string("<question><sentence>Ecco #") + id +
                                    "# zaino.</sentence><reply id='1'>il</reply><reply id='11'>la</reply>"
                                    "<reply id='12'>lo</reply></question>"));
        v.show(0);
        Finger finger(v.rt);
        const auto& list = v.view->lists().front();
        finger.tap(*list->childByName("liste"));
        ASSERT_TRUE(rowOf(*list, 12)) << id;
        EXPECT_FALSE(rowOf(*list, 1)) << id << ": the choices of another group";
        finger.tap(*rowOf(*list, 12));
        v.host.phase = CyclePhase::Correction;
        v.view->ShowCorrection();
        ASSERT_EQ(v.host.scores.size(), 1u);
        EXPECT_EQ(v.host.scores[0].first, 1) << id;
    }
}

// The sentence wraps between elements, never inside a list with its glued texts, and a
// rotation keeps the choices.
TEST(ViewEmpty, FlowsAndKeepsChoicesOnRotation) {
    LoneKind<ViewEmpty> v(
        frame(q("Le ragazze sono stanch#4#, ma molto simpatich#4#.", {"i", "a", "o", "e"})));
    v.show(0, 400);
    Finger finger(v.rt);
    const auto& lists = v.view->lists();
    for (const auto& l : lists) {
        auto before = l->childByName("avant");
        auto box = l->childByName("liste");
        ASSERT_TRUE(before && box);
        EXPECT_DOUBLE_EQ(box->x(), before->width()) << "the stem glued to the list";
        EXPECT_LE(l->x() + l->width(), 400 + 1) << "a list fits in its row";
    }
    EXPECT_GT(lists[1]->y(), lists[0]->y());
    finger.tap(*lists[0]->childByName("liste"));
    finger.tap(*rowOf(*lists[0], 4));
    v.view->Resize(1000, 800);
    EXPECT_EQ(lists[0]->GetSelected(), 4);
    EXPECT_EQ(lists[0]->shownChoice()->text(), "e");
    EXPECT_EQ(lists[1]->y(), lists[0]->y()) << "wide enough for one row";
}

// Where the sentence may not wrap: before a closing mark, after an apostrophe, whether the token
// is a word or a gap with its before- and after-texts.
TEST(ViewEmpty, TokensGluedToTheOneBefore) {
    struct Case {
        const char* before;
        const char* token;
        bool glued;
    };
    const Case cases[] = {
        {"casa", "?", true},        {"dell'", "#1#", true},        {"#1#", ",", true},
        {"bell'", "ragazzo", true}, {"stanch#4#,", "ma", false},   {"#1#,", "poi", false},
        {"la", "#1#", false},       {"sono", "stanch#4#.", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewEmpty::Glued(c.before, c.token), c.glued) << c.before << " | " << c.token;
}

// A list wider than the whole width is drawn smaller, to end at the right edge; it opens its row.
TEST(ViewEmpty, AListWiderThanTheWidthFitsIt) {
    LoneKind<ViewEmpty> v(frame(q("Io #1#", {"precipitevolissimevolmente", "no"})));
    v.show(0, 200);
    const auto& list = v.view->lists().at(0);
    EXPECT_EQ(list->x(), 25);
    EXPECT_LT(list->scaleX(), 1);
    EXPECT_NEAR(list->getBounds(v.view.get()).right(), 200, 1);
}

// A press on a list keeps the content still until the lift, so that a tap that moves a little
// still opens the list or chooses; after the correction a press on a list may scroll again.
TEST(ViewEmpty, APressOnAListKeepsTheContentStill) {
    LoneKind<ViewEmpty> v(frame(q("Ecco #1# libro.", kArticles)));
    v.show(0);
    Finger finger(v.rt);
    auto& list = *v.view->lists()[0];
    const Point box = centre(*list.childByName("liste"));
    finger.pressAt(box);
    EXPECT_EQ(v.host.locks, 1);
    finger.moveTo({box.x + 1, box.y});
    finger.release();
    EXPECT_EQ(v.host.unlocks, 1);
    EXPECT_TRUE(list.isOpen());
    const Point row = centre(*rowOf(list, 2));
    finger.pressAt(row);
    finger.moveTo({row.x + 1, row.y});
    finger.release();
    EXPECT_EQ(list.GetSelected(), 2);
    EXPECT_EQ(v.host.locks, 2);
    EXPECT_EQ(v.host.unlocks, 2);
    v.host.phase = CyclePhase::Correction;
    v.view->ShowCorrection();
    finger.tap(*list.childByName("liste"));
    EXPECT_EQ(v.host.locks, 2) << "no lock once graded";
    auto after = list.childByName("apres");
    EXPECT_DOUBLE_EQ(after->x(), list.childByName("liste")->x() + list.childByName("liste")->width());
}
