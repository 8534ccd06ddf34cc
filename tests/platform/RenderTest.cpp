#include "Pictures.h"
#include "TestSupport.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/native/StageRenderer.h"
#include "platform/text/TextField.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using platform::Node;
using platform::Rect;
using platform::StageRenderer;
using testing_support::differingPixels;

namespace {
std::shared_ptr<Node> box(double x, double y, double w, double h, std::uint32_t rgb) {
    auto n = std::make_shared<Node>();
    n->graphics().beginFill(rgb);
    n->graphics().drawRoundRect(0, 0, w, h, 12);
    n->setPosition(x, y);
    return n;
}

struct Scene {
    platform::Runtime rt{320, 480, true};
    std::shared_ptr<Node> background = box(0, 0, 320, 480, 0xFFF6E6);
    std::shared_ptr<Node> content = std::make_shared<Node>();
    std::shared_ptr<Node> bar = box(300, 10, 10, 100, 0x000000);
    std::shared_ptr<platform::TextField> label = std::make_shared<platform::TextField>();
    std::vector<std::shared_ptr<Node>> rows;
    Scene() {
        if (!platform::FontRegistry::installed())
            platform::FontRegistry::install(std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/fonts");
        platform::PangoTextLayout::registerEngine();
        rt.stage().addChild(background);
        content->setY(60);
        for (int i = 0; i < 20; ++i) {
            rows.push_back(box(20, i * 70.0, 260, 55, 0x3D88B9 + static_cast<std::uint32_t>(i) * 0x0A0300));
            content->addChild(rows.back());
        }
        background->addChild(content);
        label->setAutoSize(platform::AutoSize::Left);
        label->setText("Une phrase assez longue");
        label->setPosition(10, 10);
        rt.stage().addChild(label);
        rt.stage().addChild(bar);
        content->setScrollWindow(Rect{0, 0, 320, 420});
    }
};
} // namespace

// After each change, the picture brought up to date by drawing only the damaged areas must be
// exactly the picture drawn from scratch.
TEST(Render, DrawingOnlyWhatChangedGivesTheSamePictureAsAFullRedraw) {
    struct Step {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Step steps[] = {
        {"scroll",
         [](Scene& s) {
             s.content->setScrollWindow(Rect{0, 137.5, 320, 420});
         }},
        {"scroll a cached layer",
         [](Scene& s) {
             s.content->setCacheAsLayer(true);
             s.content->setOpaqueBackground(0xFFF6E6);
             s.content->setScrollWindow(Rect{0, 300, 320, 420});
         }},
        {"scroll the layer again",
         [](Scene& s) {
             s.content->setScrollWindow(Rect{0, 22, 320, 420});
         }},
        {"change inside the layer", [](Scene& s) { s.rows[1]->setX(60); }},
        {"shorter text", [](Scene& s) { s.label->setText("Court"); }},
        {"move the bar", [](Scene& s) { s.bar->setY(200); }},
        {"hide and fade",
         [](Scene& s) {
             s.rows[2]->setVisible(false);
             s.bar->setAlpha(0.4);
         }},
        {"remove a row", [](Scene& s) { s.content->removeChild(s.rows[3].get()); }},
        {"scale", [](Scene& s) { s.bar->setScaleY(0.5); }},
        {"scroll in place",
         [](Scene& s) {
             s.content->setCacheAsLayer(false);
             s.content->setScrollsInPlace(true);
             s.content->setScrollWindow(Rect{0, 40, 320, 420});
         }},
        {"shift down by a fraction",
         [](Scene& s) {
             s.content->setScrollWindow(Rect{0, 52.7, 320, 420});
         }},
        {"shift up, twice in a frame",
         [](Scene& s) {
             s.content->setScrollWindow(Rect{0, 30.2, 320, 420});
             s.content->setScrollWindow(Rect{0, 11.6, 320, 420});
         }},
        {"shift sideways",
         [](Scene& s) {
             s.content->setScrollWindow(Rect{7.4, 20, 320, 420});
         }},
        {"shift while the bar above moves",
         [](Scene& s) {
             s.content->setScrollWindow(Rect{0, 90, 320, 420});
             s.bar->setY(150);
         }},
        {"a row changes, then a shift",
         [](Scene& s) {
             s.rows[4]->setX(40);
             s.content->setScrollWindow(Rect{0, 120, 320, 420});
         }},
        {"a shift, then a row changes",
         [](Scene& s) {
             s.content->setScrollWindow(Rect{0, 133, 320, 420});
             s.rows[5]->setX(10);
         }},
        {"a shift, a row moves, another shift",
         [](Scene& s) {
             s.content->setScrollWindow(Rect{0, 150, 320, 420});
             s.rows[6]->setX(50);
             s.content->setScrollWindow(Rect{0, 170, 320, 420});
         }},
        {"a shift past the window's height",
         [](Scene& s) {
             s.content->setScrollWindow(Rect{0, 900, 320, 420});
         }},
        {"the list scaled by a fraction, then shifted",
         [](Scene& s) {
             s.content->setScale(1.37);
             s.content->setY(61.3);
         }},
        {"shift at that scale",
         [](Scene& s) {
             s.content->setScrollWindow(Rect{0, 811.1, 320, 420});
         }},
        {"past the end of the content",
         [](Scene& s) {
             s.content->setScrollWindow(Rect{0, 1300, 320, 420});
         }},
        {"the list fades",
         [](Scene& s) {
             s.content->setAlpha(0.5);
             s.content->setScrollWindow(Rect{0, 1250, 320, 420});
         }},
        // A shadow is drawn in the units of its node: a scaled node's shadow spreads as far.
        {"a scaled node casts a shadow",
         [](Scene& s) {
             s.bar->setScale(4);
             s.bar->setPosition(150, 20);
             s.bar->setDropShadow(platform::DropShadow{6, 90, 0x000000, 0.8, 6, 6});
         }},
        {"the scaled shadow moves", [](Scene& s) { s.bar->setPosition(40, 60); }},
    };
    Scene s;
    StageRenderer incremental;
    incremental.render(s.rt.stage());
    for (const auto& step : steps) {
        step.change(s);
        auto areas = incremental.render(s.rt.stage());
        StageRenderer full;
        full.renderAll(s.rt.stage());
        EXPECT_EQ(differingPixels(incremental.surface(), full.surface()), 0) << step.what;
        EXPECT_FALSE(areas.empty()) << step.what;
    }
}

TEST(Render, NothingChangedDrawsNothingAndAScrollDrawsOnlyTheViewport) {
    Scene s;
    StageRenderer r;
    r.render(s.rt.stage());
    EXPECT_TRUE(r.render(s.rt.stage()).empty());
    s.content->setScrollWindow(Rect{0, 50, 320, 420});
    auto areas = r.render(s.rt.stage());
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_LE(areas[0].h, 420 + 6);
    EXPECT_GE(areas[0].y, 60 - 3);
}

// A list that scrolls in place draws only the strip that comes into view (and the shifted
// window is reported as changed, so that a window shows it).
TEST(Render, AShiftInPlaceDrawsOnlyTheStripThatComesIntoView) {
    Scene s;
    s.content->setScrollsInPlace(true);
    s.content->setOpaqueBackground(0xFFF6E6);
    s.bar->setVisible(false);
    StageRenderer r;
    r.render(s.rt.stage());
    s.content->setScrollWindow(Rect{0, 25, 320, 420});
    auto areas = r.render(s.rt.stage());
    double drawn = 0;
    bool windowReported = false;
    for (const Rect& a : areas) {
        if (a.w * a.h >= 320 * 400)
            windowReported = true;
        else
            drawn += a.w * a.h;
    }
    EXPECT_TRUE(windowReported);
    EXPECT_GT(drawn, 0);
    EXPECT_LE(drawn, 320 * (25 + 2));
}
