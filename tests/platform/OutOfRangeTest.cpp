#include "TestSupport.h"
#include "platform/drawing/ArtLibrary.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/native/StageRenderer.h"
#include "platform/text/TextField.h"

#include <cairo.h>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using platform::Node;

namespace {
struct Scene : ::testing::Test {
    testing_support::TempPackage pkg;
    platform::Runtime rt{200, 200, true};
    void SetUp() override {
        if (!platform::FontRegistry::installed())
            platform::FontRegistry::install(std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/fonts");
        platform::PangoTextLayout::registerEngine();
        platform::ArtLibrary::instance().clear();
        pkg.write("Ressources/art/square.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10">
  <rect width="10" height="10" fill="#ff0000"/></svg>)");
    }
    void TearDown() override { platform::ArtLibrary::instance().clear(); }
    // Draws the stage with a blue marker painted last, and returns the marker's colour as drawn:
    // a size or place out of any range must neither crash, nor be undefined, nor stop the
    // drawing of what comes after it.
    std::uint32_t draw() {
        auto marker = std::make_shared<Node>();
        marker->graphics().beginFill(0x0000FF);
        marker->graphics().drawRect(180, 180, 10, 10);
        rt.stage().addChild(marker);
        platform::StageRenderer r;
        r.renderAll(rt.stage());
        rt.stage().removeChild(marker.get());
        cairo_surface_t* s = r.surface();
        cairo_surface_flush(s);
        auto* row = cairo_image_surface_get_data(s) + 185 * cairo_image_surface_get_stride(s);
        return reinterpret_cast<std::uint32_t*>(row)[185] & 0xFFFFFF;
    }
};
} // namespace

// Sizes, scales and places far beyond any screen (a content file or a script can ask for them)
// are measured before they become pixel counts: drawing falls back or draws nothing.
TEST_F(Scene, HugeSizesScalesAndPlacesDrawWithoutOverflow) {
    struct Case {
        const char* what;
        double scale, x;
        bool cached;
    };
    const Case cases[] = {
        {"artwork scaled a billion times", 1e9, 0, false},
        {"artwork scaled by infinity", std::numeric_limits<double>::infinity(), 0, false},
        {"a cached picture wider than any surface", 1e12, 0, true},
        {"a cached picture placed beyond int", 1, 3e9, true},
        {"a cached picture of NaN size", std::numeric_limits<double>::quiet_NaN(), 0, true},
    };
    for (const auto& c : cases) {
        auto holder = std::make_shared<Node>();
        holder->setCacheAsLayer(c.cached);
        auto art = platform::ArtLibrary::instance().create("square");
        art->setScale(c.scale);
        holder->addChild(art);
        holder->setX(c.x);
        rt.stage().addChild(holder);
        EXPECT_EQ(draw(), 0x0000FFu) << c.what;
        rt.stage().removeChild(holder.get());
    }
}

TEST_F(Scene, TextFarAwayOrVeryWideMeasuresAsClampedNumbers) {
    auto field = std::make_shared<platform::TextField>();
    field->setWordWrap(true);
    field->setWidth(1e12);
    field->setText("Una parola, poi un'altra.");
    field->setPosition(3e9, -3e9);
    rt.stage().addChild(field);
    EXPECT_GT(field->textWidth(), 0);
    EXPECT_LT(field->textWidth(), 1e7);
    EXPECT_EQ(field->numLines(), 1) << "a width beyond Pango's range wraps nothing";
    EXPECT_EQ(draw(), 0x0000FFu);
}

// A range that starts at the largest int formats nothing, and the field keeps its text.
TEST_F(Scene, AFormatRangeAtTheLargestIntFormatsNothing) {
    auto field = std::make_shared<platform::TextField>();
    field->setText("abc");
    platform::TextFormat red;
    red.color = 0xFF0000;
    for (auto [begin, end] : {std::pair{INT_MAX, -1}, std::pair{INT_MAX, INT_MAX}, std::pair{INT_MAX, 0}}) {
        field->setTextFormat(red, begin, end);
        EXPECT_EQ(field->text(), "abc");
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(field->textFormatAt(i).color, std::optional<std::uint32_t>(0xFF0000)) << i;
}
