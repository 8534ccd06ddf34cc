#include "e2e/DumpQuery.h"
#include "e2e/HeadlessRun.h"

#include <gtest/gtest.h>
#include <limits>

using e2e::hasClass;
using e2e::Json;
using e2e::runHeadless;
using e2e::showsText;

namespace {
// The stage y of the node with that name and class; a missing node fails the test.
double yOf(const Json& dump, const std::string& cls, const std::string& name) {
    auto y = e2e::yOf(dump, cls, name);
    EXPECT_TRUE(y) << "no " << cls << " named " << name;
    return y.value_or(std::numeric_limits<double>::quiet_NaN());
}
} // namespace

TEST(Navigation, WalkFromTheMenuToARuleAndBack) {
    auto r = runHeadless("wait 1100\n"
                         "dump -\n"      // 0: menu with the about popup
                         "tap 540 300\n" // the dimmed area does nothing
                         "tap-name btnClosePsp\n"
                         "wait 100\n"
                         "dump -\n" // 1: popup closed
                         "tap-name btnCategorie2\n"
                         "wait 100\n"
                         "dump -\n" // 2: rule list of theme 2
                         "drag 540 1500 540 700 300\n"
                         "wait 3000\n"
                         "dump -\n" // 3: scrolled, still the list
                         "tap-text P12 -\n"
                         "wait 100\n"
                         "dump -\n" // 4: the activity screen
                         "tap-name home\n"
                         "wait 100\n"
                         "dump -\n" // 5: the list again, from its top
                         "tap-name home\n"
                         "wait 100\n"
                         "dump -\n" // 6: the menu, no popup
                         "key back\n"
                         "dump -\n"); // 7: exited
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = e2e::parseDumps(r.out);
    ASSERT_EQ(d.size(), 8u) << r.out;
    EXPECT_TRUE(hasClass(d[0], "Menu") && hasClass(d[0], "PopupPsp"));
    EXPECT_TRUE(showsText(d[0], "En Savoir plus"));
    EXPECT_TRUE(hasClass(d[1], "Menu") && !hasClass(d[1], "PopupPsp"));
    EXPECT_TRUE(hasClass(d[2], "ssMenu")) << "the theme button opens its list";
    EXPECT_TRUE(showsText(d[2], "Les pronoms"));
    EXPECT_TRUE(showsText(d[2], "-/10"));
    double before = yOf(d[2], "Node", "0"), after = yOf(d[3], "Node", "0");
    EXPECT_TRUE(hasClass(d[3], "ssMenu")) << "a drag opens no rule";
    EXPECT_LT(after, before - 100) << "the list moved up with the finger";
    EXPECT_TRUE(hasClass(d[4], "Activite")) << "a tap without movement opens the rule";
    EXPECT_TRUE(hasClass(d[5], "ssMenu"));
    EXPECT_DOUBLE_EQ(yOf(d[5], "Node", "0"), before) << "a new list shows from its top";
    EXPECT_TRUE(hasClass(d[6], "Menu") && !hasClass(d[6], "PopupPsp"));
    EXPECT_EQ(d[7]["exited"], 0);
}

TEST(Navigation, ThemeGridColumnsFollowTheStageWidth) {
    auto wide = runHeadless("wait 1100\ntap-name btnClosePsp\nwait 50\ndump -\n", "--size 1080x1920");
    auto narrow = runHeadless("wait 1100\ntap-name btnClosePsp\nwait 50\ndump -\n", "--size 400x1920");
    ASSERT_EQ(wide.status, 0) << wide.err;
    ASSERT_EQ(narrow.status, 0) << narrow.err;
    auto w = e2e::parseDump(wide.out), n = e2e::parseDump(narrow.out);
    // Three rows of two: theme 2 beside theme 1; one column: theme 2 below theme 1.
    EXPECT_DOUBLE_EQ(yOf(w, "ViewBtnBase", "0"), yOf(w, "ViewBtnBase", "1"));
    EXPECT_DOUBLE_EQ(yOf(w, "ViewBtnBase", "2"), yOf(w, "ViewBtnBase", "3"));
    EXPECT_GT(yOf(n, "ViewBtnBase", "1"), yOf(n, "ViewBtnBase", "0"));
}

TEST(Navigation, BookletLinksOpenTheirPagesAndLeaveThePopupOpen) {
    auto r = runHeadless("wait 1100\ntap-name livre1\ntap-name livre2\nwait 50\ndump -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = e2e::parseDump(r.out);
    EXPECT_EQ(d["opened_urls"],
              (Json{"https://grammatica.example/livret-a1-a2", "https://grammatica.example/livret-a2-b1"}));
    EXPECT_TRUE(hasClass(d, "PopupPsp"));
}

// On a stage lower than the popup, its body scrolls by finger and brings the second booklet's
// button within reach; a tap on it then opens its page, and the drag opened none.
TEST(Navigation, AScrolledPopupBringsItsBookletsWithinReach) {
    auto r = runHeadless("wait 1100\ndump -\ndrag 300 400 300 40 300\ndrag 300 400 300 40 300\nwait "
                         "2000\ndump -\ntap-name livre2\nwait 50\ndump -\n",
                         "--size 600x450");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = e2e::parseDumps(r.out);
    ASSERT_EQ(d.size(), 3u) << r.out;
    auto bottom = [](const Json& dump) {
        const Json* n = e2e::findNode(dump, [](const Json& x) { return x.value("name", "") == "livre2"; });
        return n ? n->at("y").get<double>() + n->at("h").get<double>() : 0.0;
    };
    EXPECT_GT(bottom(d[0]), 450) << "the second booklet starts below the stage";
    EXPECT_LE(bottom(d[1]), 450) << "scrolled into view";
    EXPECT_TRUE(d[1]["opened_urls"].empty()) << "the drag opened nothing";
    EXPECT_EQ(d[2]["opened_urls"], (Json{"https://grammatica.example/livret-a2-b1"}));
    EXPECT_TRUE(hasClass(d[2], "PopupPsp"));
}

TEST(Navigation, WithThePopupOpenTheGridCannotScrollEvenAfterARotation) {
    auto r = runHeadless("wait 1100\n"
                         "dump -\n"
                         "resize 1920 1080\n"
                         "wait 50\n"
                         "drag 300 900 300 200 300\n"
                         "wait 2000\n"
                         "dump -\n"
                         "tap-name btnClosePsp\n"
                         "drag 300 900 300 200 300\n"
                         "wait 2000\n"
                         "dump -\n",
                         "--size 1080x1920");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = e2e::parseDumps(r.out);
    ASSERT_EQ(d.size(), 3u);
    double portrait = yOf(d[0], "ViewBtnBase", "0"), locked = yOf(d[1], "ViewBtnBase", "0");
    double unlocked = yOf(d[2], "ViewBtnBase", "0");
    EXPECT_NE(locked, portrait) << "the rotation laid the grid out again";
    EXPECT_TRUE(hasClass(d[1], "PopupPsp"));
    EXPECT_DOUBLE_EQ(yOf(d[1], "ViewBtnBase", "0"), yOf(d[1], "ViewBtnBase", "1")) << "still two columns";
    EXPECT_LT(unlocked, locked - 100) << "once closed, the grid scrolls";
    EXPECT_TRUE(hasClass(d[2], "Menu")) << "the drag opened no theme";
}

// A finger that stops a glide and is then held still until the list rests, or that ends a
// gesture somewhere, or that slides off a button which changed the screen, works no control.
TEST(Navigation, LiftsThatEndAGestureOpenNothing) {
    struct Case {
        const char* what;
        const char* size;
        const char* script;
        const char* screen; // the class expected at the end
        bool popup;
    };
    const Case cases[] = {
        {"a glide stopped and held on a rule row", "1080x1920",
         "tap-name btnCategorie2\nwait 50\ndrag 540 1700 540 1300 100\nwait 50\ndown 540 900\nwait 300\nup "
         "540 900\n",
         "ssMenu", false},
        {"a glide stopped and held on a theme button", "1920x1080",
         "drag 1100 900 1100 500 100\nwait 50\ndown 1100 300\nwait 300\nup 1100 300\n", "Menu", false},
        {"a drag ending at rest over the about button", "1920x1080",
         "down 1100 600\nwait 17\nmove 1400 800\nwait 17\nmove 1700 950\nwait 17\nmove 1870 1040\nwait "
         "400\nup 1870 1040\n",
         "Menu", false},
        {"a press on home that slides onto the new screen's button", "1080x1920",
         "tap-name btnCategorie2\nwait 50\ndown 50 50\nmove 300 400\nup 300 400\n", "Menu", false},
    };
    for (const auto& c : cases) {
        auto r = runHeadless(std::string("wait 1100\ntap-name btnClosePsp\nwait 50\n") + c.script +
                                 "wait 100\ndump -\n",
                             std::string("--size ") + c.size);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        auto d = e2e::parseDump(r.out);
        EXPECT_TRUE(hasClass(d, c.screen)) << c.what;
        EXPECT_EQ(hasClass(d, "PopupPsp"), c.popup) << c.what;
        EXPECT_FALSE(hasClass(d, "Activite")) << c.what;
    }
}
