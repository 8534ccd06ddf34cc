#include "platform/ScriptDriver.h"
#include "TestSupport.h"
#include "platform/Events.h"
#include "platform/Loop.h"

#include <gtest/gtest.h>
#include <sstream>

using testing_support::box;

using platform::Event;
using platform::Node;
using platform::ScriptDriver;

namespace {
struct DriverFixture : ::testing::Test {
    platform::Runtime rt{400, 400, true};
    std::ostringstream out, err;
    ScriptDriver driver{rt, out, err};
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
    area->addEventListener(platform::events::MOUSE_UP, [&](Event& e) { lifted = e.stageY == 100; });
    EXPECT_EQ(play("drag 10 300 10 100 500\n"), ScriptDriver::Ok);
    EXPECT_EQ(moves, 30) << "one move per frame over half a second";
    ASSERT_FALSE(ys.empty());
    EXPECT_DOUBLE_EQ(ys.back(), 100);
    EXPECT_TRUE(lifted);
    EXPECT_NEAR(platform::Loop::instance().now(), 500, 1e-6);
}
