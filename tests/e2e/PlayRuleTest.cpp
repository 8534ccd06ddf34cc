/*
 * Plays one shipped exercise from its XML file to its final score through a headless app session.
 * The questions and answers are first read from the file, then matched to what the screen shows by
 * prompt text, so the app may ask them in another order than the file. Each round dumps the
 * screen, answers, validates and dumps again before going on, because the smiley and score are
 * read between the two taps.
 */
#include "e2e/DumpQuery.h"
#include "e2e/HeadlessRun.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <regex>

using e2e::fieldText;
using e2e::showsText;

namespace {
// A prompt of the file as the app shows it: tags dropped, breaks as line ends.
std::string shownPrompt(std::string html) {
    // Breaks must be turned into line ends first, since the second pattern would delete them with
    // the other tags: "a<br/><b>b</b>" becomes "a", a line end, "b".
    html = std::regex_replace(html, std::regex("<[bB][rR] */?>"), "\n");
    return std::regex_replace(html, std::regex("<[^>]*>"), "");
}

struct Expected {
    std::string prompt, prefix, answer;
};

std::vector<Expected> questionsOf(const std::string& file) {
    pugi::xml_document doc;
    doc.load_file((std::string(GRAMMATICA_SOURCE_DIR) + "/" + file).c_str());
    std::vector<Expected> out;
    for (auto q : doc.document_element().children("question")) {
        std::string t = q.text().get();
        std::vector<std::string> pieces;
        std::size_t start = 0, at;
        while ((at = t.find('#', start)) != std::string::npos) {
            pieces.push_back(t.substr(start, at - start));
            start = at + 1;
        }
        // The text after the last '#' is added even when empty, so there is at least one piece and
        // pieces[0] and back() are valid.
        pieces.push_back(t.substr(start));
        std::string answer = pieces.back();
        // A bracketed answer gives its first alternative: "[abc¤abd]" has the sign at 4 and yields
        // three characters, "abc"; "[est]" has none and loses just its brackets.
        if (!answer.empty() && answer[0] == '[')
            answer = answer.substr(1, answer.find("\u00A4") == std::string::npos ? answer.size() - 2
                                                                                 : answer.find("\u00A4") - 1);
        out.push_back({shownPrompt(pieces[0]), pieces.size() == 3 ? pieces[1] : "", answer});
    }
    return out;
}
} // namespace

// A learner plays a shipped typed-answer rule through its ten questions, right on even ones and
// wrong on odd ones, and finds the score on the rule list.
TEST(PlayRule, TenTypedAnswersToTheScoreOnTheRuleList) {
    auto questions = questionsOf("Ressources/xml/Theme1/08_SA_N8.xml");
    ASSERT_EQ(questions.size(), 10u);
    e2e::Session app;
    app.send(
        "wait 1100\ntap-name btnClosePsp\nwait 50\ntap-name btnCategorie1\nwait 50\ntap-text N8 -\nwait 100");
    for (int i = 0; i < 10; ++i) {
        auto d = e2e::parseDump(app.dump());
        ASSERT_TRUE(showsText(d, "Q : " + std::to_string(i + 1) + "/10")) << d.dump().substr(0, 400);
        auto prompt = fieldText(d, "prompt");
        ASSERT_TRUE(prompt) << "question " << i;
        const Expected* q = nullptr;
        for (const auto& e : questions)
            if (e.prompt == *prompt) q = &e;
        ASSERT_TRUE(q) << "no question shows '" << *prompt << "'";
        bool right = i % 2 == 0;
        app.send("tap-name reponse\ntype " + (right ? q->answer : std::string("faux")) +
                 "\ntap-name btnValiderRose\nwait 900");
        d = e2e::parseDump(app.dump());
        EXPECT_TRUE(e2e::hasName(d, right ? "simleyGood" : "simleyBad"))
            << "question " << i << ": " << q->answer;
        auto score = fieldText(d, "score");
        ASSERT_TRUE(score);
        // Even questions are right, so after i = 3 the score is 3 / 2 + 1 = 2 out of 4.
        EXPECT_EQ(*score, "Score\u00A0: " + std::to_string(i / 2 + 1) + "/" + std::to_string(i + 1));
        app.send("tap-name btnSuiteRose\nwait 900");
    }
    auto summary = e2e::parseDump(app.dump());
    auto resume = fieldText(summary, "resume");
    ASSERT_TRUE(resume);
    EXPECT_EQ(*resume, "Exercice terminé\nVotre score\u00A0: 5/10");
    app.send("tap-name btnMenuRose\nwait 900");
    auto list = e2e::parseDump(app.dump());
    EXPECT_TRUE(e2e::hasClass(list, "ssMenu"));
    EXPECT_TRUE(showsText(list, "5/10"));
    EXPECT_EQ(app.finish(), 0);
}
