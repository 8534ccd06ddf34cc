#include "com/Outils/FontManager.h"
#include "platform/native/CairoCanvas.h"

#include "platform/drawing/Canvas.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/text/Unicode.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using platform::FieldType;
using platform::Rect;
using platform::TextField;
using platform::TextFormat;

const std::string kOpen = "[\u00a0";
const std::string kClose = "\u00a0]";
const std::string kFont = "<FONT FACE=\"TesaPhon\u00e9tique\">";
const std::string kEndFont = "</FONT>";

struct PhonoCase {
    const char* name;
    std::string text;
    std::string expected;
};

class FormatTextPhonoTest : public ::testing::TestWithParam<PhonoCase> {};

TEST_P(FormatTextPhonoTest, PutsPhoneticSpansInThePhoneticFace) {
    EXPECT_EQ(FontManager::FormatTextPhono(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTextPhonoTest,
    ::testing::Values(
        PhonoCase{"OneSpan", "mot " + kOpen + "xy" + kClose + " mot",
                  "mot " + kOpen + kFont + "xy" + kEndFont + kClose + " mot"},
        PhonoCase{"TwoSpans", kOpen + "a" + kClose + " et " + kOpen + "\u0283\u025b" + kClose,
                  kOpen + kFont + "a" + kEndFont + kClose + " et " + kOpen + kFont + "\u0283\u025b" +
                      kEndFont + kClose},
        PhonoCase{"SpansOneCharacterApart", kOpen + "a" + kClose + "," + kOpen + "b" + kClose,
                  kOpen + kFont + "a" + kEndFont + kClose + "," + kOpen + kFont + "b" + kEndFont + kClose},
        // The character right after a closing marker is skipped: a span that starts there stays.
        PhonoCase{"AdjacentSpansOnlyFirst", kOpen + "a" + kClose + kOpen + "b" + kClose,
                  kOpen + kFont + "a" + kEndFont + kClose + kOpen + "b" + kClose},
        PhonoCase{"NoMarkers", "Le verbe <b>essere</b> [sans espace]",
                  "Le verbe <b>essere</b> [sans espace]"},
        PhonoCase{"Empty", "", ""},
        PhonoCase{"UnmatchedMarkerLeftAsIs", "a " + kOpen + "xy sans fin", "a " + kOpen + "xy sans fin"},
        PhonoCase{"UnmatchedAfterASpan", kOpen + "a" + kClose + " puis " + kOpen + "b",
                  kOpen + kFont + "a" + kEndFont + kClose + " puis " + kOpen + "b"},
        // One no-break space cannot open and close a span at once.
        PhonoCase{"SharedNoBreakSpace", "[\u00a0]", "[\u00a0]"},
        PhonoCase{"EmptySpan", kOpen + kClose, kOpen + kFont + kEndFont + kClose},
        PhonoCase{"AccentAfterSpan", kOpen + "a" + kClose + "\u00e8" + kOpen + "b" + kClose,
                  kOpen + kFont + "a" + kEndFont + kClose + "\u00e8" + kOpen + kFont + "b" + kEndFont +
                      kClose}),
    [](const auto& p) { return std::string(p.param.name); });

class FontManagerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(platform::FontRegistry::installed() ||
                    platform::FontRegistry::install(GRAMMATICA_SOURCE_DIR "/Ressources/fonts"));
        platform::PangoTextLayout::registerEngine();
    }
    FontManager& fm = FontManager::getInstance();
};

TEST_F(FontManagerTest, DisplayFieldUsesTheDefaultFormatAndIgnoresThePointer) {
    auto tf = fm.getTextFieldTF("Bonjour");
    TextFormat f = tf->textFormatAt(0);
    EXPECT_EQ(f.font, "SegoeUI");
    EXPECT_EQ(f.size, 18);
    EXPECT_EQ(f.color, 0x000000u);
    EXPECT_EQ(f.bold, false);
    EXPECT_EQ(f.italic, false);
    EXPECT_EQ(f.align, platform::Align::Left);
    EXPECT_FALSE(tf->mouseEnabled());
    EXPECT_EQ(tf->type(), FieldType::Dynamic);
    EXPECT_TRUE(tf->embedFonts());
    EXPECT_TRUE(tf->multiline());
    EXPECT_EQ(tf->autoSize(), platform::AutoSize::Left);
}

TEST_F(FontManagerTest, WidthMinusOneFitsTheLongerOfTwoParagraphs) {
    TextFormat format{"SegoeUI", 28, 0x335A71};
    auto both = fm.getTextFieldTF("<p>Exercice termin\u00e9</p><p>Votre score : 7/10</p>", -1, -1, &format);
    auto first = fm.getTextFieldTF("Exercice termin\u00e9", -1, -1, &format);
    auto second = fm.getTextFieldTF("Votre score : 7/10", -1, -1, &format);
    EXPECT_EQ(both->numLines(), 2);
    EXPECT_FALSE(both->wordWrap());
    EXPECT_NEAR(both->width(), std::max(first->width(), second->width()), 0.01);
    EXPECT_DOUBLE_EQ(both->width(), both->textWidth() + 4);
    EXPECT_GE(both->height(), both->textHeight());
}

TEST_F(FontManagerTest, FixedWidthWrapsALongTitleAndCoversAllLines) {
    TextFormat format{"Lato", 28, 0xFFFFFF, false, true};
    const std::string title =
        "Les articles d\u00e9finis et ind\u00e9finis devant les noms masculins et f\u00e9minins";
    auto tf = fm.getTextFieldTF(title, 365, -1, &format);
    EXPECT_DOUBLE_EQ(tf->width(), 365);
    EXPECT_GT(tf->numLines(), 1);
    EXPECT_TRUE(tf->wordWrap());
    Rect last = tf->getCharBoundaries(tf->length() - 1);
    EXPECT_LE(last.bottom(), tf->height());
    EXPECT_GE(tf->height(), tf->textHeight());

    // The field keeps fitting its height to what it holds.
    double before = tf->height();
    tf->setHtmlText(title + " " + title);
    EXPECT_GT(tf->height(), before);
    tf->setWidth(700);
    EXPECT_DOUBLE_EQ(tf->width(), 700);
    EXPECT_LT(tf->height(), before * 2);
    EXPECT_GE(tf->height(), tf->getCharBoundaries(tf->length() - 1).bottom());
}

TEST_F(FontManagerTest, FixedHeightIsKept) {
    auto tf = fm.getTextFieldTF("texte", 200, 80);
    EXPECT_DOUBLE_EQ(tf->width(), 200);
    EXPECT_DOUBLE_EQ(tf->height(), 80);
}

TEST_F(FontManagerTest, PlainTextShowsTheTag) {
    auto tf = fm.getTextFieldTF("un <b>mot</b>", -1, -1, nullptr, false);
    EXPECT_EQ(tf->text(), "un <b>mot</b>");
    auto html = fm.getTextFieldTF("un <b>mot</b>");
    EXPECT_EQ(html->text(), "un mot");
    EXPECT_GT(tf->width(), html->width());
}

TEST_F(FontManagerTest, InputFieldIsFiveUnitsTallerThanItsText) {
    TextFormat format{"SegoeUI", 28, 0x335A71};
    for (const char* text : {"", "r\u00e9ponse"}) {
        SCOPED_TRACE(text);
        auto tf = fm.getTextFieldInput(text, -1, -1, &format);
        EXPECT_DOUBLE_EQ(tf->height(), tf->textHeight() + 5);
        EXPECT_GT(tf->textHeight(), 28);
        EXPECT_EQ(tf->type(), FieldType::Input);
        EXPECT_TRUE(tf->acceptsFocus());
        EXPECT_TRUE(tf->mouseEnabled());
        EXPECT_TRUE(tf->selectable());
    }
    auto html = fm.getTextFieldInput("<b>gras</b>");
    EXPECT_EQ(html->text(), "gras");
}

TEST_F(FontManagerTest, PhoneticSpanIsInThePhoneticFaceAndMarkersStay) {
    auto tf =
        fm.getTextFieldTF(FontManager::FormatTextPhono("le son " + kOpen + "\u0283" + kClose + " final"));
    EXPECT_EQ(tf->text(), "le son " + kOpen + "\u0283" + kClose + " final");
    EXPECT_EQ(tf->textFormatAt(9).font, "TesaPhon\u00e9tique");
    EXPECT_EQ(tf->textFormatAt(8).font, "SegoeUI");
    EXPECT_EQ(tf->textFormatAt(10).font, "SegoeUI");
}

class Surface {
  public:
    Surface()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 200)), cr_(cairo_create(surface_)) {}
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    cairo_t* cr() const { return cr_; }

    struct Ink {
        int pixels = 0;
        int reddish = 0; // red clearly above green and blue
    };
    // The painted pixels inside a rectangle given in the surface's units.
    Ink inkIn(const Rect& r) const {
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        Ink ink;
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(200, static_cast<int>(r.bottom()) + 1);
             ++y)
            for (int x = std::max(0, static_cast<int>(r.x));
                 x < std::min(600, static_cast<int>(r.right()) + 1); ++x) {
                // ARGB32 in native (little-endian) order: B, G, R, A.
                const unsigned char* p = data + y * stride + x * 4;
                if (p[3] < 64) continue;
                ++ink.pixels;
                if (p[2] > p[1] + 100 && p[2] > p[0] + 100) ++ink.reddish;
            }
        return ink;
    }

  private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

TEST_F(FontManagerTest, PhoneticSpanAndColouredRunsArePainted) {
    TextFormat format{"SegoeUI", 40, 0x000000};
    auto tf = fm.getTextFieldTF(
        FontManager::FormatTextPhono("son " + kOpen + "\u0283\u0254" + kClose + " fin"), -1, -1, &format);
    const int spanBegin = 6, spanEnd = 8, finBegin = 11;
    ASSERT_EQ(tf->textFormatAt(spanBegin).font, "TesaPhon\u00e9tique");
    tf->setTextFormat(TextFormat{.color = 0xFF0000}, finBegin, tf->length());

    for (double scale : {1.0, 1.9}) {
        SCOPED_TRACE(scale);
        tf->setScale(scale);
        tf->setPosition(10, 10);
        Surface s;
        platform::CairoCanvas canvas(s.cr());
        tf->render(canvas);
        // The field hangs from the root, so its local transform maps onto the surface.
        for (int i = spanBegin; i < spanEnd; ++i) {
            Surface::Ink ink = s.inkIn(tf->localTransform().apply(tf->getCharBoundaries(i)));
            EXPECT_GT(ink.pixels, 20) << "phonetic character " << i;
            EXPECT_EQ(ink.reddish, 0) << "phonetic character " << i;
        }
        for (int i = finBegin; i < tf->length(); ++i) {
            Surface::Ink ink = s.inkIn(tf->localTransform().apply(tf->getCharBoundaries(i)));
            EXPECT_GT(ink.reddish, 10) << "red character " << i;
        }
        // Nothing is painted right of the text.
        Rect beyond{tf->x() + tf->width() + 2, 0, 50, 200};
        EXPECT_EQ(s.inkIn(beyond).pixels, 0);
    }
}

} // namespace
