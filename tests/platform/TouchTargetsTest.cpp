#include "platform/scene/TouchTargets.h"
#include "TestSupport.h"
#include "platform/headless/TreeDump.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using platform::Event;
using platform::Node;
using platform::NodePtr;
using platform::Point;
using platform::Rect;
using platform::Stage;
using platform::TouchTargets;
using testing_support::box;

namespace {
NodePtr control(double x, double y, double w, double h, const std::string& name) {
    auto n = box(x, y, w, h, name);
    n->setButtonMode(true);
    return n;
}

// A screen of one layer over the whole stage, with a backdrop that catches the finger as an
// exercise's does; the scene adds its controls and bars to it or to the stage.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 400);
    NodePtr content = std::make_shared<Node>();
    Scene() {
        stage->setName("stage");
        content->setTouchLayer(true);
        content->addChild(box(0, 0, 400, 400, "backdrop", 0xFFFFFF));
        stage->addChild(content);
    }
};

// A finger pressing at a point, and the node that hears the press first.
struct Probe {
    Point p;
    std::string target;
};

struct Case {
    const char* name;
    double ratio;
    std::function<void(Scene&)> build;
    std::map<std::string, Rect> touch;
    std::vector<Probe> probes;
};

const Case kCases[] = {
    {"LoneSmallControlGrowsToAFingerAtRatio1",
     1,
     [](Scene& s) { s.content->addChild(control(100, 100, 20, 10, "word")); },
     {{"word", {88, 83, 44, 44}}},
     {{{89, 84}, "word"}, {{131, 126}, "word"}, {{87, 105}, "backdrop"}, {{110, 127}, "backdrop"}}},
    {"LoneSmallControlGrowsToAFingerAtRatio3",
     3,
     [](Scene& s) { s.content->addChild(control(100, 100, 20, 10, "word")); },
     {{"word", {44, 39, 132, 132}}},
     {{{45, 40}, "word"}, {{175, 170}, "word"}, {{43, 105}, "backdrop"}}},
    {"ABigControlKeepsItsBox",
     3,
     [](Scene& s) { s.content->addChild(control(100, 100, 200, 150, "button")); },
     {{"button", {100, 100, 200, 150}}},
     {{{99, 120}, "backdrop"}}},
    {"SideBySideControlsMeetAtTheMidline",
     1,
     [](Scene& s) {
         s.content->addChild(control(100, 100, 20, 20, "a"));
         s.content->addChild(control(130, 100, 20, 20, "b"));
     },
     {{"a", {88, 88, 37, 44}}, {"b", {125, 88, 37, 44}}},
     {{{124.9, 110}, "a"}, {{125, 110}, "b"}, {{89, 90}, "a"}, {{161, 131}, "b"}}},
    {"RowsApartOnBothAxesAreCutWhereTheyAreFurthestApart",
     1,
     [](Scene& s) {
         s.content->addChild(control(100, 100, 20, 20, "above"));
         s.content->addChild(control(124, 130, 20, 20, "below"));
     },
     // Four apart across, ten apart down: the cut is the line between the rows.
     {{"above", {88, 88, 44, 37}}, {"below", {112, 125, 44, 37}}},
     {{{122, 124}, "above"}, {{122, 126}, "below"}}},
    {"TheEdgeOfAScrollWindowCutsTheArea",
     1,
     [](Scene& s) {
         auto list = std::make_shared<Node>();
         list->setY(100);
         list->addChild(control(100, 55, 20, 20, "row"));
         list->setScrollWindow(Rect{0, 50, 400, 200});
         s.content->addChild(list);
     },
     {{"row", {88, 100, 44, 37}}},
     {{{110, 101}, "row"}, {{110, 99}, "backdrop"}}},
    {"ABarOfAnotherLayerKeepsTheTouchOnItsSide",
     1,
     [](Scene& s) {
         s.content->addChild(control(100, 60, 20, 20, "word"));
         auto bar = box(0, 0, 400, 55, "bar", 0x333333);
         bar->setTouchLayer(true);
         s.stage->addChild(bar);
     },
     // The area reaches under the bar, but a finger on the bar stays with the bar.
     {{"word", {88, 48, 44, 44}}},
     {{{110, 54}, "bar"}, {{110, 56}, "word"}, {{90, 50}, "bar"}}},
    {"ABarsControlDoesNotReachIntoTheContent",
     1,
     [](Scene& s) {
         auto bar = box(0, 0, 400, 55, "bar", 0x333333);
         bar->setTouchLayer(true);
         bar->addChild(control(100, 40, 20, 10, "home"));
         s.stage->addChild(bar);
     },
     {{"home", {88, 23, 44, 44}}},
     {{{110, 52}, "home"}, {{110, 60}, "backdrop"}}},
    {"OverlappingControlsKeepThePlainWinner",
     1,
     [](Scene& s) {
         s.content->addChild(control(100, 100, 30, 30, "under"));
         s.content->addChild(control(120, 100, 30, 30, "top"));
     },
     {{"under", {93, 93, 44, 44}}, {"top", {113, 93, 44, 44}}},
     {{{105, 110}, "under"},
      {{125, 110}, "top"},
      {{125, 95}, "top"},
      {{115, 95}, "top"},
      {{100, 95}, "under"}}},
};

std::string pressedAt(Scene& s, Point p) {
    std::string heard;
    auto id = s.stage->addEventListener(platform::events::MOUSE_DOWN,
                                        [&](Event& e) { heard = e.target ? e.target->name() : ""; });
    s.stage->pointerDown(p.x, p.y);
    s.stage->pointerUp(p.x, p.y);
    s.stage->removeEventListener(id);
    return heard;
}
} // namespace

TEST(TouchTargets, EachControlGetsAFingersAreaAndThePointerFollowsIt) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.stage->setPixelRatio(c.ratio);
        c.build(s);
        std::map<std::string, Rect> touch;
        for (const auto& t : TouchTargets::list(*s.stage))
            touch[t.node->name()] = t.touch;
        EXPECT_EQ(touch, c.touch);
        for (const Probe& p : c.probes) {
            SCOPED_TRACE("at " + std::to_string(p.p.x) + ", " + std::to_string(p.p.y));
            EXPECT_EQ(pressedAt(s, p.p), p.target);
            // The hand shows wherever a press reaches a control.
            s.stage->pointerMove(p.p.x, p.p.y);
            EXPECT_EQ(s.stage->handCursor(), c.touch.count(p.target) > 0);
        }
    }
}

TEST(TouchTargets, ALiftInTheAreaIsALiftOnTheControl) {
    Scene s;
    auto word = control(100, 100, 20, 10, "word");
    s.content->addChild(word);
    std::vector<std::string> heard;
    for (const char* type : {platform::events::MOUSE_UP, platform::events::RELEASE_OUTSIDE})
        word->addEventListener(type, [&heard, type](Event&) { heard.push_back(type); });
    s.stage->pointerDown(110, 105);
    s.stage->pointerUp(125, 120);
    s.stage->pointerDown(110, 105);
    s.stage->pointerUp(200, 200);
    EXPECT_EQ(heard,
              (std::vector<std::string>{platform::events::MOUSE_UP, platform::events::RELEASE_OUTSIDE}));
}

TEST(TouchTargets, TheTextDumpEndsAControlsLineWithItsArea) {
    Scene s;
    s.stage->setPixelRatio(2);
    s.content->addChild(control(100, 100, 20, 10, "word"));
    const std::string dump = platform::TreeDump::text(*s.stage);
    EXPECT_NE(dump.find("Node#word 100 100 20 10 touch 66 61 88 88\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Node#backdrop 0 0 400 400\n"), std::string::npos) << dump;
    EXPECT_NE(platform::TreeDump::json(*s.stage).find(R"("touch":{"x":66,"y":61,"w":88,"h":88})"),
              std::string::npos);
}

TEST(TouchTargets, BoxesOfAKindsPlacesAreFoundInTheirAreas) {
    // A narrow drop area between two words, and a row below: only the area is smaller than a
    // finger across, and every box is lower than one.
    const std::vector<Rect> boxes = {{0, 0, 100, 30}, {104, 0, 20, 30}, {128, 0, 100, 30}, {0, 50, 100, 30}};
    struct Probe {
        Point p;
        double side;
        int found;
    };
    const Probe probes[] = {{{110, 15}, 44, 1},
                            {{103, 15}, 44, 1},
                            {{125, 15}, 44, 1},
                            {{114, 35}, 44, 1},
                            // The wide words grow no wider: the area takes its half of each gap, and no more.
                            {{101, 15}, 44, -1},
                            {{127, 15}, 44, -1},
                            {{50, 35}, 44, 0},
                            {{50, 45}, 44, 3},
                            {{50, 40}, 44, -1},
                            {{300, 15}, 44, -1},
                            // Without a reach, only the boxes themselves.
                            {{103, 15}, 0, -1},
                            {{110, 15}, 0, 1}};
    for (const Probe& p : probes)
        EXPECT_EQ(TouchTargets::find(boxes, p.p, p.side), p.found)
            << p.p.x << ", " << p.p.y << " side " << p.side;
    // The areas of all the boxes at once are those of each one.
    const std::vector<Rect> all = TouchTargets::touchBoxes(boxes, 44);
    const Rect everywhere{-1e9, -1e9, 2e9, 2e9};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(all[i], TouchTargets::touchBox(boxes, i, 44, everywhere)) << "box " << i;
}
