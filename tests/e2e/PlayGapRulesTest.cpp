#include "com/Project/Views/ClassActivite/ViewEmpty.h"
#include "com/Project/Views/ClassActivite/ViewFieldInSentence.h"
#include "e2e/PlayRule.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using e2e::fieldText;
using e2e::fieldTexts;

using namespace e2e;

// A learner plays a shipped rule of typed gaps: all gaps right, some right, none right; the
// question is recognised by the words it shows.
TEST(PlayGapRule, TypedGapsToTheScoreOnTheRuleList) {
    auto doc = load("Ressources/xml/Theme3/44_SP_V5.xml");
    std::vector<std::vector<ViewFieldInSentence::Element>> questions;
    for (auto q : doc.document_element().children("question"))
        questions.push_back(ViewFieldInSentence::Parse(q.text().get()));
    bool partlyDone = false;
    playRule("tap-name btnCategorie3\nwait 50\ntap-text V5 -",
             [&](int i, const e2e::Json& d, std::string& script) {
                 auto shown = fieldTexts(d, "mot");
                 const std::vector<ViewFieldInSentence::Element>* q = nullptr;
                 for (const auto& e : questions) {
                     std::vector<std::string> words;
                     for (const auto& u : ViewFieldInSentence::UnitsOf(e))
                         if (!u.gap) words.push_back(u.shown);
                     if (words == shown) q = &e;
                 }
                 EXPECT_TRUE(q) << "no question shows these words, question " << i;
                 if (!q) return Plan::Wrong;
                 int gaps = 0;
                 for (const auto& e : *q)
                     gaps += e.gap;
                 Plan plan = planFor(i, gaps, partlyDone);
                 int k = 0;
                 for (const auto& e : *q) {
                     if (!e.gap) continue;
                     ++k;
                     bool rightGap = plan == Plan::Right || (plan == Plan::PartlyRight && k == 1);
                     script += "tap-name reponse " + std::to_string(k) + "\ntype " +
                               (rightGap ? e.answers[0] : "x") + "\n";
                 }
                 return plan;
             });
    EXPECT_TRUE(partlyDone) << "the rule holds a question of two gaps";
}

// A learner plays a shipped rule of drop-down gaps the same way, choosing from the lists.
TEST(PlayGapRule, DropDownGapsToTheScoreOnTheRuleList) {
    auto doc = load("Ressources/xml/Theme1/01_LD_N1.xml");
    struct Question {
        std::vector<std::string> words;
        std::vector<int> rightIds;
        std::vector<int> replyIds;
    };
    std::vector<Question> questions;
    for (auto q : doc.document_element().children("question")) {
        Question out;
        for (const auto& token : ViewEmpty::Tokens(q.child("sentence").text().get())) {
            if (ViewEmpty::IsGap(token))
                out.rightIds.push_back(std::stoi(ViewListeTxt::Token::Split(token).juste));
            else
                out.words.push_back(token + "\u00A0");
        }
        for (auto r : q.children("reply"))
            out.replyIds.push_back(r.attribute("id").as_int());
        questions.push_back(out);
    }
    bool partlyDone = false;
    playRule("tap-name btnCategorie1\nwait 50\ntap-text N1 -",
             [&](int i, const e2e::Json& d, std::string& script) {
                 auto shown = fieldTexts(d, "mot");
                 const Question* q = nullptr;
                 for (const auto& e : questions)
                     if (e.words == shown) q = &e;
                 EXPECT_TRUE(q) << "no question shows these words, question " << i;
                 if (!q) return Plan::Wrong;
                 Plan plan = planFor(i, static_cast<int>(q->rightIds.size()), partlyDone);
                 for (std::size_t k = 0; k < q->rightIds.size(); ++k) {
                     bool rightGap = plan == Plan::Right || (plan == Plan::PartlyRight && k == 0);
                     int id = q->rightIds[k];
                     if (!rightGap) id = q->replyIds[0] != id ? q->replyIds[0] : q->replyIds[1];
                     // An opened list goes above the others, so the first closed list in the tree is
                     // always the next one of the sentence.
                     script += "tap-name fermee 1\nwait 50\ntap-name " + std::to_string(id) + "\nwait 50\n";
                 }
                 return plan;
             });
    EXPECT_TRUE(partlyDone) << "the rule holds a question of two gaps";
}

// A rotation in the middle of a question lays it out again and keeps what was typed and chosen.
TEST(PlayGapRule, ARotationKeepsTheAnswers) {
    e2e::Session typed;
    typed.send(
        "wait 1100\ntap-name btnClosePsp\nwait 50\ntap-name btnCategorie3\nwait 50\ntap-text V5 -\nwait 100\n"
        "tap-name reponse\ntype vanno\nresize 1920 1080\nwait 100");
    auto d = e2e::parseDump(typed.dump());
    EXPECT_EQ(fieldText(d, "reponse"), "vanno");
    EXPECT_EQ(typed.finish(), 0);

    e2e::Session chosen;
    chosen.send(
        "wait 1100\ntap-name btnClosePsp\nwait 50\ntap-name btnCategorie1\nwait 50\ntap-text N1 -\nwait 100\n"
        "tap-name fermee\nwait 50\ntap-name 2\nwait 50\nresize 1920 1080\nwait 100");
    d = e2e::parseDump(chosen.dump());
    EXPECT_EQ(fieldText(d, "choix"), "lo");
    EXPECT_EQ(chosen.finish(), 0);
}
