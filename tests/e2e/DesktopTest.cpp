#include "e2e/DumpQuery.h"
#include "e2e/HeadlessRun.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {
// The stage y of the first text field whose text begins with the prefix.
std::optional<double> yOfText(const Json& d, const std::string& prefix) {
    const Json* n = findNode(d, [&](const Json& x) {
        return x.contains("text") && x.at("text").get<std::string>().starts_with(prefix);
    });
    if (!n) return std::nullopt;
    return n->at("y").get<double>();
}
} // namespace

// The wheel scrolls the list under the pointer within its bounds, through the same scrolling as
// the finger, and never presses what is under it.
TEST(Desktop, TheWheelScrollsTheRuleList) {
    for (const char* size : {"1080x1920", "1920x1080"}) {
        Session app(size);
        app.send("wait 1100\ntap-name btnClosePsp\nwait 50\ntap-name btnCategorie3\nwait 50");
        auto d = parseDump(app.dump());
        const auto top = yOfText(d, "V1 -");
        ASSERT_TRUE(top) << size;
        app.send("wheel 500 700 -2\nwait 50");
        d = parseDump(app.dump());
        EXPECT_TRUE(hasClass(d, "ssMenu")) << "no row was pressed";
        auto down = yOfText(d, "V1 -");
        ASSERT_TRUE(down);
        EXPECT_NEAR(*down, *top - 2 * 120 * 1, 2 * 120 * 2) << size;
        EXPECT_LT(*down, *top) << size;
        app.send("wheel 500 700 3\nwait 50");
        EXPECT_EQ(yOfText(parseDump(app.dump()), "V1 -"), top) << "back at the top, and no further";
        app.send("wheel 500 700 -1000\nwait 50");
        auto last = yOfText(parseDump(app.dump()), "V22 -");
        ASSERT_TRUE(last);
        EXPECT_LT(*last, std::stod(std::string(size).substr(std::string(size).find('x') + 1)))
            << "the last rule shows at the bottom, not beyond";
        EXPECT_EQ(app.finish(), 0);
    }
}

// Escape and the phone's back key go back one screen as the home buttons do, close the about
// popup, and leave only from the theme menu; the phone's home key leaves from anywhere.
TEST(Desktop, EscapeAndBackGoBackOneScreen) {
    for (const char* size : {"1080x1920", "1920x1080"}) {
        for (const std::string key : {"escape", "back"}) {
            Session app(size);
            app.send("wait 1100");
            EXPECT_TRUE(parseDump(app.dump())["exited"].is_null());
            app.send("key " + key);
            auto d = parseDump(app.dump());
            EXPECT_FALSE(hasName(d, "btnClosePsp")) << key << ": the popup closed";
            EXPECT_TRUE(d["exited"].is_null());
            app.send("tap-name btnCategorie3\nwait 50\ntap-text V5 -\nwait 100");
            EXPECT_TRUE(hasClass(parseDump(app.dump()), "Activite"));
            app.send("key " + key + "\nwait 50");
            EXPECT_TRUE(hasClass(parseDump(app.dump()), "ssMenu"))
                << key << ": from the exercise to the rule list";
            app.send("key " + key + "\nwait 50");
            d = parseDump(app.dump());
            EXPECT_TRUE(hasClass(d, "Menu") && !hasClass(d, "ssMenu")) << key << ": to the theme menu";
            EXPECT_TRUE(d["exited"].is_null());
            app.send("key " + key);
            EXPECT_EQ(parseDump(app.dump())["exited"], 0) << key << ": and out of the app";
            EXPECT_EQ(app.finish(), 0);
        }

        Session phone(size);
        phone.send(
            "wait 1100\ntap-name btnClosePsp\nwait 50\ntap-name btnCategorie3\nwait 50\nkey home-button");
        EXPECT_EQ(parseDump(phone.dump())["exited"], 0) << "the phone's home key leaves at once";
        EXPECT_EQ(phone.finish(), 0);
    }
}

// In an answer box: Home and End move the caret, a paste types the clipboard's first line within
// the box's limit, and Enter validates as the command button would.
TEST(Desktop, AnswerBoxKeysPasteAndEnter) {
    for (const char* size : {"1080x1920", "1920x1080"}) {
        Session app(size);
        app.send("wait 1100\ntap-name btnClosePsp\nwait 50\ntap-name btnCategorie3\nwait 50\ntap-text V5 "
                 "-\nwait 100\n"
                 "tap-name reponse\ntype anno\nkey home\ntype v\nkey end\ntype !");
        EXPECT_EQ(fieldText(parseDump(app.dump()), "reponse"), "vanno!");
        app.send(
            "key home\nkey backspace\nkey end\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n"
            "key backspace\nkey backspace\npaste va e viene");
        auto d = parseDump(app.dump());
        auto typed = fieldText(d, "reponse");
        ASSERT_TRUE(typed);
        EXPECT_TRUE(typed->starts_with("va")) << *typed;
        app.send("key enter\nwait 900");
        d = parseDump(app.dump());
        EXPECT_TRUE(hasName(d, "simleyBad") || hasName(d, "simleyGood") || hasName(d, "simleyMiddle"))
            << "enter validated";
        EXPECT_TRUE(hasName(d, "btnSuiteRose"));
        app.send("key enter\nwait 900");
        d = parseDump(app.dump());
        EXPECT_TRUE(showsText(d, "Q : 2/10")) << "out of a box, enter presses the command button";
        EXPECT_TRUE(hasName(d, "btnValiderRose"));
        EXPECT_EQ(app.finish(), 0);
    }
}

// The app tells the window the least size its layout needs at the start's scale; at that size
// the rule list still stands inside the window.
TEST(Desktop, TheLeastSizeKeepsTheRuleListInside) {
    Session app;
    app.send("wait 1100\ntap-name btnClosePsp\nwait 50\ntap-name btnCategorie1\nwait 50");
    auto d = parseDump(app.dump());
    ASSERT_TRUE(d.contains("minimum"));
    const double w = d["minimum"]["w"].get<double>(), h = d["minimum"]["h"].get<double>();
    EXPECT_NEAR(w, 485 * 1.875, 0.5);
    EXPECT_NEAR(h, 600 * 1.875, 0.5);
    app.send("resize " + std::to_string(static_cast<int>(w + 0.5)) + " " +
             std::to_string(static_cast<int>(h + 0.5)) + "\nwait 100");
    d = parseDump(app.dump());
    int rows = 0;
    findNode(d, [&](const Json& n) {
        if (n.value("name", "").size() <= 2 && n.contains("children") && n.value("class", "") == "Node" &&
            !n.value("name", "").empty()) {
            ++rows;
            EXPECT_GE(n.at("x").get<double>(), 0);
            EXPECT_LE(n.at("x").get<double>() + n.at("w").get<double>(), w + 0.5);
        }
        return false;
    });
    EXPECT_GT(rows, 5);
    EXPECT_EQ(app.finish(), 0);
}

namespace {
// Whether the keyboard's ring is drawn around the first node matched.
bool ringHolds(const Json& d, const std::function<bool(const Json&)>& match) {
    const Json* ring = findNode(d, [](const Json& n) { return n.value("name", "") == "focusRing"; });
    const Json* target = findNode(d, match);
    if (!ring || !target) return false;
    const double cx = target->at("x").get<double>() + target->at("w").get<double>() / 2;
    const double cy = target->at("y").get<double>() + target->at("h").get<double>() / 2;
    const double rx = ring->at("x").get<double>(), ry = ring->at("y").get<double>();
    return cx > rx && cx < rx + ring->at("w").get<double>() && cy > ry &&
           cy < ry + ring->at("h").get<double>();
}
// Presses Tab until the keyboard's ring holds the node matched, at most 40 times.
bool tabTo(Session& app, const std::function<bool(const Json&)>& match) {
    for (int i = 0; i < 40; ++i) {
        app.send("key tab");
        if (ringHolds(parseDump(app.dump()), match)) return true;
    }
    return false;
}
auto named(const std::string& name) {
    return [name](const Json& n) { return n.value("name", "") == name && n.value("visible", false); };
}
} // namespace

// A rule played with the keyboard alone: Tab to the theme, Enter, Tab to the rule, Enter, then
// for every question Tab to the box, type, Enter to validate and Enter to go on, to the summary
// and back to the rule list.
TEST(Desktop, ARulePlayedWithTheKeyboardOnly) {
    for (const char* size : {"1080x1920", "1920x1080"}) {
        Session app(size);
        app.send("wait 1100\nkey escape");
        ASSERT_TRUE(tabTo(app, named("btnCategorie3")));
        app.send("key enter\nwait 100");
        ASSERT_TRUE(hasClass(parseDump(app.dump()), "ssMenu"));
        ASSERT_TRUE(tabTo(app, [](const Json& n) {
            for (const auto& c : n.value("children", Json::array()))
                if (c.value("text", "").starts_with("V5 -")) return true;
            return false;
        }));
        app.send("key enter\nwait 100");
        ASSERT_TRUE(hasClass(parseDump(app.dump()), "Activite"));
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(tabTo(app, named("reponse"))) << "question " << i;
            app.send("type x\nkey enter\nwait 900");
            auto d = parseDump(app.dump());
            ASSERT_TRUE(hasName(d, "btnSuiteRose")) << "question " << i << " validated";
            app.send("key enter\nwait 900");
        }
        auto d = parseDump(app.dump());
        EXPECT_EQ(fieldText(d, "resume"), "Exercice terminé\nVotre score\u00A0: 0/10");
        app.send("key enter\nwait 900");
        d = parseDump(app.dump());
        EXPECT_TRUE(hasClass(d, "ssMenu"));
        EXPECT_TRUE(showsText(d, "0/10"));
        EXPECT_EQ(app.finish(), 0);
    }
}

// The ring reaches controls scrolled out of view, bringing them into the window: the last theme
// on a wide screen, the last rule of a long list.
TEST(Desktop, TheRingBringsScrolledControlsIntoView) {
    Session app("1920x1080");
    app.send("wait 1100\nkey escape");
    ASSERT_TRUE(tabTo(app, named("btnCategorie6")));
    app.send("key enter\nwait 100");
    ASSERT_TRUE(hasClass(parseDump(app.dump()), "ssMenu"));
    app.send("key escape\nwait 100\nkey tab\nkey tab\nkey tab\nkey enter\nwait 100");
    ASSERT_TRUE(hasClass(parseDump(app.dump()), "ssMenu")) << "theme 3";
    ASSERT_TRUE(tabTo(app, [](const Json& n) {
        for (const auto& c : n.value("children", Json::array()))
            if (c.value("text", "").starts_with("V22 -")) return true;
        return false;
    }));
    app.send("key enter\nwait 100");
    auto d = parseDump(app.dump());
    EXPECT_TRUE(hasClass(d, "Activite"));
    EXPECT_TRUE(findNode(d, [](const Json& n) { return n.value("text", "").starts_with("V22 -"); }));
    app.send("key space\nwait 900");
    EXPECT_FALSE(hasName(parseDump(app.dump()), "btnSuiteRose"))
        << "space with nothing in the ring validates nothing";
    EXPECT_EQ(app.finish(), 0);
}

// An open drop-down list's rows are controls of their own: the keyboard opens the list, moves to
// a row and chooses it.
TEST(Desktop, TheKeyboardChoosesFromADropDownList) {
    Session app;
    app.send(
        "wait 1100\ntap-name btnClosePsp\nwait 50\ntap-name btnCategorie1\nwait 50\ntap-text N1 -\nwait 100");
    ASSERT_TRUE(tabTo(app, named("fermee")));
    app.send("key enter\nwait 50");
    ASSERT_TRUE(findNode(parseDump(app.dump()), named("ouverte"))) << "open";
    ASSERT_TRUE(tabTo(app, named("2")));
    app.send("key enter\nwait 50");
    auto d = parseDump(app.dump());
    EXPECT_FALSE(findNode(d, named("ouverte"))) << "closed by the choice";
    EXPECT_EQ(fieldText(d, "choix"), "lo");
    EXPECT_EQ(app.finish(), 0);
}

// A press of the finger or the mouse hides the keyboard's ring, so that Enter presses the
// command button and not what the ring held: neither the header's home button (which would
// leave the exercise) nor a choice of the question. Tab then shows the ring where it stood.
TEST(Desktop, APointerPressHidesTheRingAndEnterPressesTheCommandButton) {
    Session app;
    app.send(
        "wait 1100\ntap-name btnClosePsp\nwait 50\ntap-name btnCategorie3\nwait 50\ntap-text V5 -\nwait 100");
    ASSERT_TRUE(tabTo(app, named("home")));
    app.send("tap-name reponse\ntype x\ntap-name btnValiderRose\nwait 900");
    auto d = parseDump(app.dump());
    ASSERT_TRUE(hasName(d, "btnSuiteRose"));
    EXPECT_FALSE(hasName(d, "focusRing")) << "the tap hid the ring";
    app.send("key enter\nwait 900");
    d = parseDump(app.dump());
    EXPECT_TRUE(hasClass(d, "Activite")) << "enter did not press the home button";
    EXPECT_TRUE(showsText(d, "Q : 2/10")) << "enter pressed the command button";
    app.send("key tab");
    EXPECT_TRUE(ringHolds(parseDump(app.dump()), named("home"))) << "tab showed the ring where it stood";
    EXPECT_EQ(app.finish(), 0);

    Session radio;
    radio.send(
        "wait 1100\ntap-name btnClosePsp\nwait 50\ntap-name btnCategorie1\nwait 50\ntap-text N6 -\nwait 100");
    ASSERT_TRUE(tabTo(radio, named("proposition")));
    const auto sentences = fieldTexts(parseDump(radio.dump()), "texte");
    ASSERT_EQ(sentences.size(), 3U);
    radio.send("tap-name proposition 3\nkey enter\nwait 900");
    d = parseDump(radio.dump());
    EXPECT_TRUE(hasName(d, "btnSuiteRose")) << "enter validated the choice of the tap";
    EXPECT_EQ(hasName(d, "simleyGood"), fieldText(d, "correction") == sentences[2])
        << "graded as the third sentence: the tap's choice stayed";
    EXPECT_EQ(radio.finish(), 0);
}
