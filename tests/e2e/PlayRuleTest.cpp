#include "e2e/HeadlessRun.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <regex>

namespace {
// The shown text of the text field with that name in a dump, JSON escapes undone.
std::optional<std::string> fieldText(const std::string& dump, const std::string& name) {
    std::regex re("\"name\":\"" + name +
                  "\"[^{}]*?\"visible\":true[^{}]*?\"text\":\"((?:[^\"\\\\]|\\\\.)*)\"");
    std::smatch m;
    if (!std::regex_search(dump, m, re)) return std::nullopt;
    std::string out, s = m[1];
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char e = s[++i];
            out += e == 'n' ? '\n' : e;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A prompt of the file as the app shows it: tags dropped, breaks as line ends.
std::string shownPrompt(std::string html) {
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
        pieces.push_back(t.substr(start));
        std::string answer = pieces.back();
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
        std::string d = app.dump();
        ASSERT_NE(d.find("\"text\":\"Q : " + std::to_string(i + 1) + "/10\""), std::string::npos)
            << d.substr(0, 400);
        auto prompt = fieldText(d, "prompt");
        ASSERT_TRUE(prompt) << "question " << i;
        const Expected* q = nullptr;
        for (const auto& e : questions)
            if (e.prompt == *prompt) q = &e;
        ASSERT_TRUE(q) << "no question shows '" << *prompt << "'";
        bool right = i % 2 == 0;
        app.send("tap-name reponse\ntype " + (right ? q->answer : std::string("faux")) +
                 "\ntap-name btnValiderRose\nwait 900");
        d = app.dump();
        EXPECT_NE(d.find(right ? "\"name\":\"simleyGood\"" : "\"name\":\"simleyBad\""), std::string::npos)
            << "question " << i << ": " << q->answer;
        auto score = fieldText(d, "score");
        ASSERT_TRUE(score);
        EXPECT_EQ(*score, "Score : " + std::to_string(i / 2 + 1) + "/" + std::to_string(i + 1));
        app.send("tap-name btnSuiteRose\nwait 900");
    }
    std::string summary = app.dump();
    auto resume = fieldText(summary, "resume");
    ASSERT_TRUE(resume);
    EXPECT_EQ(*resume, "Exercice terminé\nVotre score : 5/10");
    app.send("tap-name btnMenuRose\nwait 900");
    std::string list = app.dump();
    EXPECT_NE(list.find("\"class\":\"ssMenu\""), std::string::npos);
    EXPECT_NE(list.find("\"text\":\"5/10\""), std::string::npos);
    EXPECT_EQ(app.finish(), 0);
}
