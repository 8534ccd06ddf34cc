#pragma once

#include "e2e/DumpQuery.h"
#include "e2e/HeadlessRun.h"

#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>

// Playing a shipped rule to its score on the rule list, the way a learner does, for the end-to-end
// tests of each exercise kind.
#include <regex>

namespace e2e {

// An HTML text as a field shows it: tags dropped, breaks as line ends.
inline std::string shown(std::string html) {
    html = std::regex_replace(html, std::regex("<[bB][rR] */?>"), "\n");
    return std::regex_replace(html, std::regex("<[^>]*>"), "");
}
enum class Plan { Right, PartlyRight, Wrong };

inline const char* smileyOf(Plan p) {
    return p == Plan::Right ? "simleyGood" : p == Plan::PartlyRight ? "simleyMiddle" : "simleyBad";
}

// The learner's plan for the i-th question: partly right on the first question of two gaps or
// more, then right and wrong in turn.
inline Plan planFor(int i, int gaps, bool& partlyDone) {
    if (!partlyDone && gaps >= 2) {
        partlyDone = true;
        return Plan::PartlyRight;
    }
    return i % 2 == 0 ? Plan::Right : Plan::Wrong;
}

// Plays the ten questions of a shipped rule with answer(i, dump) giving the script of each
// answer and its plan; checks the smiley, the score after each question, the summary and the
// score string on the rule list.
// Plays the ten questions of a shipped rule: answer(i, app) answers the i-th question on the
// running app (it may send and dump as often as it needs) and says what it planned; the smiley,
// the score after each question, the summary and the score string on the rule list are checked.
inline void playRuleLive(const std::string& openRule, const std::function<Plan(int, e2e::Session&)>& answer) {
    e2e::Session app;
    app.send("wait 1100\ntap-name btnClosePsp\nwait 50\n" + openRule + "\nwait 100");
    int right = 0;
    for (int i = 0; i < 10; ++i) {
        auto d = e2e::parseDump(app.dump());
        ASSERT_TRUE(e2e::showsText(d, "Q : " + std::to_string(i + 1) + "/10"));
        Plan plan = answer(i, app);
        if (::testing::Test::HasFatalFailure()) return;
        app.send("tap-name btnValiderRose\nwait 900");
        d = e2e::parseDump(app.dump());
        EXPECT_TRUE(e2e::hasName(d, smileyOf(plan))) << "question " << i;
        if (plan == Plan::Right) ++right;
        auto score = fieldText(d, "score");
        ASSERT_TRUE(score);
        EXPECT_EQ(*score, "Score\u00A0: " + std::to_string(right) + "/" + std::to_string(i + 1));
        app.send("tap-name btnSuiteRose\nwait 900");
    }
    auto resume = fieldText(e2e::parseDump(app.dump()), "resume");
    ASSERT_TRUE(resume);
    EXPECT_EQ(*resume, "Exercice terminé\nVotre score\u00A0: " + std::to_string(right) + "/10");
    app.send("tap-name btnMenuRose\nwait 900");
    auto list = e2e::parseDump(app.dump());
    EXPECT_TRUE(e2e::hasClass(list, "ssMenu"));
    EXPECT_TRUE(e2e::showsText(list, std::to_string(right) + "/10"));
    EXPECT_EQ(app.finish(), 0);
}

// The same with answer(i, dump, script) writing the whole answer of a question as one script.
inline void playRule(const std::string& openRule,
                     const std::function<Plan(int, const e2e::Json&, std::string&)>& answer) {
    playRuleLive(openRule, [&](int i, e2e::Session& app) {
        std::string script;
        Plan plan = answer(i, e2e::parseDump(app.dump()), script);
        if (!script.empty()) app.send(script);
        return plan;
    });
}

inline pugi::xml_document load(const std::string& file) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((std::string(GRAMMATICA_SOURCE_DIR) + "/" + file).c_str())) << file;
    return doc;
}

} // namespace e2e
