#include "platform/drawing/ArtLibrary.h"
#include "TestSupport.h"
#include "platform/native/RsvgSymbol.h"
#include "platform/native/StageRenderer.h"

#include <cairo.h>
#include <gtest/gtest.h>

using platform::ArtLibrary;
using platform::Rect;

namespace {
// A drawing centred on its origin, with a named part.
const char* kCentred =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -50 100 100" width="100" height="100">
  <rect x="-50" y="-50" width="100" height="100" fill="#ff0000"/>
  <rect id="presentation" x="10" y="20" width="30" height="25" fill="#00ff00"/>
</svg>)";

std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<std::uint32_t*>(row)[x] & 0xFFFFFF;
}

struct ArtFixture : ::testing::Test {
    testing_support::TempPackage pkg;
    void SetUp() override {
        ArtLibrary::instance().clear();
        pkg.write("Ressources/art/centred.svg", kCentred);
        pkg.write("Ressources/art/broken.svg", "<svg");
    }
    void TearDown() override { ArtLibrary::instance().clear(); }
};
} // namespace

TEST_F(ArtFixture, SymbolKeepsItsOwnOriginAndNamedParts) {
    auto art = ArtLibrary::instance().create("centred");
    EXPECT_FALSE(art->missing());
    EXPECT_EQ(art->name(), "centred");
    EXPECT_EQ(art->localBounds(), (Rect{-50, -50, 100, 100}));
    auto part = art->part("presentation");
    ASSERT_TRUE(part);
    EXPECT_NEAR(part->x, 10, 1e-6);
    EXPECT_NEAR(part->y, 20, 1e-6);
    EXPECT_NEAR(part->w, 30, 1e-6);
    EXPECT_NEAR(part->h, 25, 1e-6);
    EXPECT_FALSE(art->part("nothing"));
}

TEST_F(ArtFixture, MissingOrBrokenArtworkGivesAPlaceholderAndOneTraceLine) {
    testing_support::TraceCatcher trace;
    for (const char* name : {"absent", "broken", "../art/centred"}) {
        auto a = ArtLibrary::instance().create(name);
        auto b = ArtLibrary::instance().create(name);
        EXPECT_TRUE(a->missing()) << name;
        EXPECT_GT(a->width(), 0) << "the placeholder is visible";
        EXPECT_TRUE(b->missing());
    }
    EXPECT_EQ(trace.lines.size(), 3u) << "one line per missing symbol, not per node";
}

TEST_F(ArtFixture, DrawnAtAnyScaleCoveringExactlyItsBox) {
    platform::Runtime rt(300, 300, true);
    auto art = ArtLibrary::instance().create("centred");
    art->setPosition(100, 100);
    art->setScale(1.5);
    rt.stage().addChild(art);
    platform::StageRenderer renderer;
    renderer.render(rt.stage());
    cairo_surface_t* s = renderer.surface();
    EXPECT_EQ(pixel(s, 100 - 74, 100 - 74), 0xFF0000u);
    EXPECT_EQ(pixel(s, 100 + 74, 100 + 74 - 40), 0xFF0000u);
    EXPECT_EQ(pixel(s, 100 - 76, 100), 0xFFFFFFu);
    EXPECT_EQ(pixel(s, 100 + 76, 100), 0xFFFFFFu);
    // The named part, drawn where the part's rectangle says, scaled.
    EXPECT_EQ(pixel(s, 100 + 20, 100 + 40), 0x00FF00u);
}

// A symbol keeps a raster for the scale it is drawn at; dropping the caches frees it, and the next
// drawing makes it again, the same.
TEST_F(ArtFixture, RastersAreFreedAndMadeAgain) {
    platform::Runtime rt(300, 300, true);
    auto art = ArtLibrary::instance().create("centred");
    art->setPosition(100, 100);
    art->setScale(1.5);
    rt.stage().addChild(art);
    platform::StageRenderer renderer;
    renderer.render(rt.stage());
    auto* svg = dynamic_cast<const platform::RsvgSymbol*>(ArtLibrary::instance().symbol("centred").get());
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->rasterCount(), 1u);
    ArtLibrary::instance().dropCaches();
    EXPECT_EQ(svg->rasterCount(), 0u);
    rt.stage().markDirty();
    renderer.render(rt.stage());
    EXPECT_EQ(svg->rasterCount(), 1u);
    EXPECT_EQ(pixel(renderer.surface(), 100 + 20, 100 + 40), 0x00FF00u);
}
