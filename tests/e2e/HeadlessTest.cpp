#include "e2e/DumpQuery.h"
#include "e2e/HeadlessRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using e2e::runHeadless;

TEST(Headless, AfterStartUpTheMenuIsCurrentAndTheScreenKeptAwake) {
    auto r = runHeadless("wait 1100\ndump -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = e2e::parseDumps(r.out);
    ASSERT_EQ(d.size(), 1u) << r.out;
    EXPECT_EQ(d[0]["stage"], (e2e::Json{{"w", 1080}, {"h", 1920}}));
    EXPECT_EQ(d[0]["clock_ms"], 1100);
    EXPECT_TRUE(d[0]["exited"].is_null());
    EXPECT_EQ(d[0]["keep_awake"], true);
    EXPECT_EQ(d[0]["tree"]["class"], "Stage");
    EXPECT_TRUE(e2e::hasClass(d[0], "App"));
    EXPECT_TRUE(e2e::hasClass(d[0], "Menu"));
}

TEST(Headless, HomeKeyExitsAndLaterCommandsAreIgnoredButDumpAnswers) {
    auto r = runHeadless("wait 1100\nkey home-button\ntap 10 10\nwait 500\ndeactivate\ndump -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = e2e::parseDumps(r.out);
    ASSERT_EQ(d.size(), 1u) << r.out;
    EXPECT_EQ(d[0]["exited"], 0);
    EXPECT_EQ(d[0]["clock_ms"], 1100) << "the wait after the exit did not run";
    EXPECT_EQ(d[0]["volume"], 1);
    EXPECT_EQ(d[0]["keep_awake"], false);
}

TEST(Headless, BadScriptsAndArgumentsStopWithStatusTwoNamingTheLine) {
    struct Case {
        const char* script;
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"wait 10\njump 1 2\n", "", "line 2"},
        {"# comment\n\ntap 10\n", "", "line 3"},
        {"wait ten\n", "", "line 1"},
        {"key f13\n", "", "line 1"},
        {"tap-name btn 0\n", "", "line 1"},
        {"wait 10\n", "--size 10by20", "--size"},
        {"wait 10\n", "--frobnicate", "unknown argument"},
        {"wait inf\n", "", "line 1"},
        {"wait 1\nresize nan 5\n", "", "line 2"},
        {"wait 1\nresize 20000 100\n", "", "line 2"},
        {"tap-name x 1e20\n", "", "line 1"},
        {"wait 10\n", "--content /tmp", "--content"},
    };
    for (const auto& c : cases) {
        auto r = runHeadless(c.script, c.args);
        EXPECT_EQ(r.status, 2) << c.script << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing ran";
    }
}

TEST(Headless, FailedExpectationStopsWithStatusOneNamingTheLine) {
    auto r = runHeadless("wait 1100\nexpect-no-text Exercice\nexpect-text Zanzibar\ndump -\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script line 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Zanzibar"), std::string::npos);
    EXPECT_EQ(r.out, "") << "the run stopped at the failure";

    auto missing = runHeadless("wait 1100\ntap-name noSuchNode\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("script line 2"), std::string::npos) << missing.err;
}

TEST(Headless, ShotWritesAPngOfTheStageSize) {
    auto png =
        std::filesystem::temp_directory_path() / ("grammatica-shot-" + std::to_string(getpid()) + ".png");
    auto r = runHeadless("wait 1100\nshot " + png.string() + "\n", "--size 360x640");
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(png, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    ASSERT_TRUE(in);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    EXPECT_EQ(be32(16), 360);
    EXPECT_EQ(be32(20), 640);
    std::filesystem::remove(png);
}

// With "--script -" the app answers each "dump -" as soon as it arrives, so another program can
// decide its next step from what it sees.
TEST(Headless, StreamedCommandsAreAnsweredOneDumpAtATime) {
    e2e::Session app("600x900");
    app.send("wait 1100");
    auto first = e2e::parseDump(app.dump());
    EXPECT_TRUE(e2e::hasClass(first, "Menu"));
    EXPECT_EQ(first["stage"]["w"], 600);
    EXPECT_TRUE(first["exited"].is_null());
    app.send("key home-button"); // the phone's home key leaves the app
    auto second = e2e::parseDump(app.dump());
    EXPECT_EQ(second["exited"], 0);
    EXPECT_EQ(app.finish(), 0);
}
