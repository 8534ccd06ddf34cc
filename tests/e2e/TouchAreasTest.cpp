#include "e2e/DumpQuery.h"
#include "e2e/HeadlessRun.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// A finger on a tall phone (1170 x 2532 pixels, three pixels a CSS pixel) tapping beside the
// app's small controls: in empty space it reaches the control beside it, on a bar it does not.

using namespace e2e;

namespace {
// A finger's width on this phone, and a little outside a box: five CSS pixels.
constexpr double kFinger = 3 * 44, kBeside = 3 * 5;

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

Box boxOf(const Json& n) {
    return {n.at("x").get<double>(), n.at("y").get<double>(), n.at("w").get<double>(),
            n.at("h").get<double>()};
}

// The visible nodes of a class or a name, in tree order.
std::vector<const Json*> all(const Json& dump, const std::string& key, const std::string& value) {
    std::vector<const Json*> out;
    findNode(dump, [&](const Json& n) {
        if (textAt(n, key.c_str()) == value && flagAt(n, "visible")) out.push_back(&n);
        return false;
    });
    return out;
}

const Json* childNamed(const Json& n, const std::string& name) {
    auto children = n.find("children");
    if (children == n.end()) return nullptr;
    for (const auto& c : *children)
        if (textAt(c, "name") == name) return &c;
    return nullptr;
}

std::string tap(double x, double y) {
    std::ostringstream s;
    s << "tap " << x << " " << y << "\nwait 100";
    return s.str();
}

// Opens a rule of a theme on the phone.
void open(Session& app, const std::string& theme, const std::string& rule) {
    app.send("pixel-ratio 3\nwait 1100\ntap-name btnClosePsp\nwait 50\ntap-name " + theme +
             "\nwait 50\ntap-text " + rule + "\nwait 300");
}

// Whether a point lies outside every box of the sentence, the pool and the instructions.
bool empty(const Json& dump, double x, double y) {
    for (const char* name : {"mot", "zone", "etiquette", "consigne"})
        for (const Json* n : all(dump, "name", name))
            if (boxOf(*n).contains(x, y)) return false;
    return true;
}
} // namespace

TEST(TouchAreas, ATapAboveAStruckWordStrikesIt) {
    Session app("1170x2532");
    open(app, "btnCategorie2", "P2 -");
    Json d = parseDump(app.dump());
    const auto words = all(d, "class", "ViewBtEtiqBarre");
    ASSERT_FALSE(words.empty());
    const Box word = boxOf(*words.front());
    ASSERT_LT(word.h, kFinger) << "a word lower than a finger";
    const double x = word.x + word.w / 2, y = word.y - kBeside;
    ASSERT_TRUE(empty(d, x, y)) << "the room above the first row is empty";
    app.send(tap(x, y));
    d = parseDump(app.dump());
    const Json* struck = childNamed(*all(d, "class", "ViewBtEtiqBarre").front(), "barre");
    ASSERT_TRUE(struck);
    EXPECT_TRUE(flagAt(*struck, "visible"));
}

TEST(TouchAreas, ATileGoesIntoADropAreaTappedOrDroppedBesideIt) {
    struct Gesture {
        const char* name;
        bool drag;
    };
    for (const Gesture g : {Gesture{"tap", false}, Gesture{"drag", true}}) {
        SCOPED_TRACE(g.name);
        Session app("1170x2532");
        open(app, "btnCategorie2", "P9 -");
        Json d = parseDump(app.dump());
        const auto zones = all(d, "name", "zone");
        const auto tiles = all(d, "name", "etiquette");
        ASSERT_FALSE(zones.empty());
        ASSERT_FALSE(tiles.empty());
        const Box zone = boxOf(*zones.front()), tile = boxOf(*tiles.front());
        const std::string tileText = textAt(*childNamed(*tiles.front(), "texte"), "text");
        ASSERT_LT(zone.w, kFinger) << "an area narrower than a finger";
        // The first side of the area with nothing there.
        double x = 0, y = zone.y + zone.h / 2;
        bool found = false;
        for (double side : {zone.x + zone.w + kBeside, zone.x - kBeside})
            if (!found && empty(d, side, y)) {
                x = side;
                found = true;
            }
        ASSERT_TRUE(found) << "no empty room beside the area";
        const double tx = tile.x + tile.w / 2, ty = tile.y + tile.h / 2;
        if (g.drag) {
            std::ostringstream s;
            s << "drag " << tx << " " << ty << " " << x << " " << y << " 300\nwait 100";
            app.send(s.str());
        } else {
            app.send(tap(tx, ty) + "\n" + tap(x, y));
        }
        d = parseDump(app.dump());
        const Json* area = all(d, "name", "zone").front();
        const Json* label = childNamed(area->at("children").front(), "texte");
        ASSERT_TRUE(label);
        EXPECT_EQ(textAt(*label, "text"), tileText);
    }
}

TEST(TouchAreas, TheHeaderAndThePopupKeepTheTapsOnThem) {
    {
        // The about popup's dimming over a theme button, above the panel (a phone lying down,
        // where the panel leaves the buttons' tops in view).
        Session turned("2532x1170");
        turned.send("pixel-ratio 3\nwait 1100");
        Json d = parseDump(turned.dump());
        const Box theme = boxOf(*all(d, "class", "ViewBtnBase").front());
        const Box panel = boxOf(all(d, "class", "PopupPsp").front()->at("children").front());
        ASSERT_LT(theme.y + kBeside, panel.y);
        turned.send(tap(theme.x + theme.w / 2, theme.y + kBeside));
        d = parseDump(turned.dump());
        EXPECT_TRUE(hasClass(d, "PopupPsp"));
        EXPECT_FALSE(hasClass(d, "ssMenu")) << "the theme opened through the popup";
    }
    Session app("1170x2532");
    app.send("pixel-ratio 3\nwait 1100");

    // A rule list scrolled up until the second row stands just under the header, its touch area
    // reaching above the header's edge.
    app.send("tap-name btnClosePsp\nwait 50\ntap-name btnCategorie1\nwait 1000");
    Json d = parseDump(app.dump());
    const double headerBottom = boxOf(*all(d, "class", "Header").front()).h;
    Box row = boxOf(*all(d, "name", "1").front());
    const double lift = row.y - headerBottom - 4;
    std::ostringstream slow;
    slow << "down 600 1500\n";
    for (int i = 1; i <= 20; ++i)
        slow << "move 600 " << 1500 - lift * i / 20 << "\nwait 16\n";
    slow << "wait 500\nup 600 " << 1500 - lift << "\nwait 2000";
    app.send(slow.str());
    d = parseDump(app.dump());
    row = boxOf(*all(d, "name", "1").front());
    ASSERT_GT(row.y, headerBottom);
    ASSERT_LT(row.y - (kFinger - row.h) / 2, headerBottom - 3)
        << "the row's finger's width reaches the header";
    app.send(tap(row.x + row.w / 2, headerBottom - 3));
    d = parseDump(app.dump());
    EXPECT_TRUE(hasClass(d, "ssMenu")) << "the row opened through the header";
    // Just under the header's edge, the same tap opens the row.
    app.send(tap(row.x + row.w / 2, headerBottom + 1) + "\nwait 900");
    d = parseDump(app.dump());
    EXPECT_TRUE(hasClass(d, "Activite"));
}
