/*
 * Plays short scripts against a stage and checks what nodes receive, what gets written, and which
 * status comes back. The fixture joins a runtime, a driver and two text streams; each test puts
 * nodes on the stage, hands script text to the driver, then looks at recorded events, files or
 * field text. Three outcomes are told apart: a script that ran, one whose command could not be
 * carried out, and one that is malformed.
 */
#include "platform/headless/ScriptDriver.h"
#include "TestSupport.h"
#include "platform/scene/Events.h"
#include "platform/scene/Loop.h"
#include "platform/text/TextField.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

using testing_support::box;

using platform::Event;
using platform::Node;
using platform::ScriptDriver;

namespace {
struct DriverFixture : ::testing::Test {
    platform::Runtime rt{400, 400, true};
    std::ostringstream out, err;
    // The driver is given the runtime and both streams, so it is declared after them: members are
    // built in order of declaration and destroyed in reverse.
    ScriptDriver driver{rt, out, err};
    // Each call reads a new stream, so line numbers in messages start again at 1 while the stage
    // keeps its state.
    ScriptDriver::Status play(const std::string& script) {
        std::istringstream in(script);
        return driver.runFile(in);
    }
};
} // namespace

TEST_F(DriverFixture, TapNameCountsVisibleNodesInStackingOrderAndTapsWhateverIsThere) {
    auto first = box(0, 0, 100, 100, "btn");
    auto hidden = box(100, 0, 100, 100, "btn");
    hidden->setVisible(false);
    auto second = box(200, 0, 100, 100, "btn");
    // The second visible button has its centre at x 250, exactly the cover's left edge, which
    // counts as inside. The tap lands on the cover, since the name only picks the place and the
    // stage decides who is hit.
    auto cover = box(250, 0, 100, 100, "cover"); // lies over the second button's centre
    for (auto n : {first, hidden, second, cover})
        rt.stage().addChild(n);
    std::vector<std::string> ups;
    for (auto n : {first, hidden, second, cover})
        n->addEventListener(platform::events::MOUSE_UP, [&ups](Event& e) {
            ups.push_back(e.currentTarget->name() + "@" + std::to_string(int(e.stageX)));
        });
    EXPECT_EQ(play("tap-name btn\ntap-name btn 2\n"), ScriptDriver::Ok) << err.str();
    EXPECT_EQ(ups, (std::vector<std::string>{"btn@50", "cover@250"}));
    // The hidden button is not counted, so there is no third one. The command is well formed,
    // hence a failure and not a bad script.
    EXPECT_EQ(play("tap-name btn 3\n"), ScriptDriver::Failed);
    EXPECT_NE(err.str().find("script line 1"), std::string::npos);
}

TEST_F(DriverFixture, DragMovesEveryFrameTickThenLifts) {
    auto area = box(0, 0, 400, 400, "area");
    rt.stage().addChild(area);
    int moves = 0;
    std::vector<double> ys;
    area->addEventListener(platform::events::MOUSE_MOVE, [&](Event& e) {
        ++moves;
        ys.push_back(e.stageY);
    });
    bool lifted = false;
    // The comparison is exact: the lift must happen at the end point itself, not at a position one
    // step short of it.
    area->addEventListener(platform::events::MOUSE_UP, [&](Event& e) { lifted = e.stageY == 100; });
    // Half a second at 60 frames a second gives the 30 moves expected below, and the loop's clock
    // must have advanced by the same 500 milliseconds.
    EXPECT_EQ(play("drag 10 300 10 100 500\n"), ScriptDriver::Ok);
    EXPECT_EQ(moves, 30) << "one move per frame over half a second";
    ASSERT_FALSE(ys.empty());
    EXPECT_DOUBLE_EQ(ys.back(), 100);
    EXPECT_TRUE(lifted);
    EXPECT_NEAR(platform::Loop::instance().now(), 500, 1e-6);
}

// A dump into a .txt file is the indented text form: visible nodes only, boxes in whole stage
// units, odd names and shown texts quoted; any other file gets the JSON document. Neither passes
// broken UTF-8 on.
TEST_F(DriverFixture, DumpWritesTheTextFormToTxtFilesAndJsonOtherwise) {
    auto button = box(10.4, 20.6, 100, 50, "btn");
    // The child's place is summed before rounding: 10.4 + 0.5 = 10.9 is written as 11. Rounding
    // the parent first would start from 10 and could give another result.
    button->addChild(box(0.5, 0, 10, 10));
    auto hidden = box(0, 100, 50, 50, "gone");
    hidden->addChild(box(0, 0, 10, 10, "inside"));
    // Hiding the parent must also keep its child out of the text form, though the child itself is
    // still marked visible.
    hidden->setVisible(false);
    auto label = std::make_shared<platform::TextField>();
    label->setPosition(5, 300);
    label->setWidth(200);
    label->setHeight(40);
    label->setText("dit \"oui\"\nnon");
    // The last byte of the fourth name begins a two-byte UTF-8 character that never ends. Both
    // dumps must put the replacement character in its place, or the JSON parser below would reject
    // the document.
    for (auto n : {button, hidden, box(300, 300, 20, 20, "odd name"), box(0, 380, 2, 2, "cut\xC3"),
                   std::static_pointer_cast<Node>(label)})
        rt.stage().addChild(n);

    // The process number keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("grammatica-dump-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto txt = dir / "tree.txt", json = dir / "tree.json";
    ASSERT_EQ(play("dump " + txt.string() + "\ndump " + json.string() + "\n"), ScriptDriver::Ok) << err.str();
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(read(txt), "Stage 0 0 400 400\n"
                         "  Node#btn 10 21 100 50\n"
                         "    Node 11 21 10 10\n"
                         "  Node#\"odd name\" 300 300 20 20\n"
                         "  Node#\"cut\uFFFD\" 0 380 2 2\n"
                         "  TextField 5 300 200 40 \"dit \\\"oui\\\"\\nnon\"\n");

    auto doc = nlohmann::json::parse(read(json));
    EXPECT_EQ(doc["stage"], (nlohmann::json{{"w", 400}, {"h", 400}}));
    // Children come in stacking order, so the indexes below follow the order in which the nodes
    // were added, hidden one included.
    auto nodes = doc["tree"]["children"];
    ASSERT_EQ(nodes.size(), 5u);
    // JSON keeps the fractions that the text form rounds to 10 and 21.
    EXPECT_EQ(nodes[0]["x"], 10.4);
    EXPECT_EQ(nodes[0]["y"], 20.6);
    EXPECT_EQ(nodes[1]["visible"], false) << "the JSON form keeps hidden nodes";
    EXPECT_EQ(nodes[1]["children"][0]["name"], "inside");
    EXPECT_EQ(nodes[3]["name"], "cut\uFFFD");
    EXPECT_EQ(nodes[4]["text"], "dit \"oui\"\nnon");
    EXPECT_EQ(nodes[4]["input"], false);
    std::filesystem::remove_all(dir);
}

// "type" and "paste" take everything after the verb and the one blank that follows it: a text
// of spaces alone, or one with spaces around it, reaches the focused field as it stands.
TEST_F(DriverFixture, TypeSendsSpacesAsTheyStand) {
    auto field = std::make_shared<platform::TextField>();
    field->setType(platform::FieldType::Input);
    field->setWidth(300);
    field->setHeight(40);
    rt.stage().addChild(field);
    struct Case {
        const char* script;
        const char* typed;
    };
    // In the first case four blanks follow the verb: one separates, three are typed. In the second
    // the indentation before the verb is dropped, but the blank after the text is kept. A tab also
    // serves as the separator.
    const Case cases[] = {
        {"type    \n", "   "},
        {"  type  a b \n", " a b "},
        {"type\tcaffè\n", "caffè"},
        {"paste  x\n", " x"},
    };
    for (const auto& c : cases) {
        // The field is emptied before each case, since typing would otherwise add to the text of
        // the case before.
        field->setText("");
        rt.stage().setFocus(field);
        ASSERT_EQ(play(c.script), ScriptDriver::Ok) << c.script << err.str();
        EXPECT_EQ(field->text(), c.typed) << c.script;
    }
    // With no blank after the verb there is no text at all, which makes the line malformed, unlike
    // a text made of blanks.
    EXPECT_EQ(play("type\n"), ScriptDriver::BadScript) << "nothing to type";
}
