#include "platform/native/FontRegistry.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include <unistd.h>

#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::FontRegistry;

const std::string kFontDir = std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/fonts";

// The path install() builds for a shipped file, which is what resolveFile() and the layout's
// fonts must report. Comparing full paths matters: the shipped files keep their upstream names,
// so the same names also exist under /usr/share/fonts on a development machine.
std::string shipped(const std::string& file) {
    return (fs::path(kFontDir) / file).string();
}

// Installing costs a few milliseconds and replaces the thread's font map, so the whole binary
// shares one installation.
bool ensureInstalled() {
    return FontRegistry::installed() || FontRegistry::install(kFontDir);
}

std::string fontFile(PangoFont* font) {
    if (font == nullptr ||
        !g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(font), pango_fc_font_get_type()))
        return {};
    FcPattern* pattern = pango_fc_font_get_pattern(reinterpret_cast<PangoFcFont*>(font));
    FcChar8* file = nullptr;
    if (pattern == nullptr || FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) return {};
    // A file handed over open is named by its descriptor: what matters is the file it is.
    const std::string name = reinterpret_cast<const char*>(file);
    std::error_code ec;
    if (name.starts_with("/proc/self/fd/")) return fs::read_symlink(name, ec).string();
    return name;
}

// A layout drawn the way the app draws text: pango_cairo on an image surface, using the
// calling thread's default font map.
class Layout {
  public:
    Layout(const std::string& family, const std::string& text, bool bold = false, bool italic = false)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 200)), cr_(cairo_create(surface_)),
          layout_(pango_cairo_create_layout(cr_)) {
        PangoFontDescription* description = pango_font_description_new();
        pango_font_description_set_family(description, family.c_str());
        pango_font_description_set_weight(description, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(description, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_font_description_set_absolute_size(description, 40.0 * PANGO_SCALE);
        pango_layout_set_font_description(layout_, description);
        pango_font_description_free(description);
        pango_layout_set_text(layout_, text.c_str(), -1);
        pango_cairo_show_layout(cr_, layout_);
    }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;
    ~Layout() {
        g_object_unref(layout_);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    int unknownGlyphs() const { return pango_layout_get_unknown_glyphs_count(layout_); }

    PangoRectangle inkExtents() const {
        PangoRectangle ink{};
        pango_layout_get_pixel_extents(layout_, &ink, nullptr);
        return ink;
    }

    struct Source {
        std::size_t offset; // in bytes, into the text
        gunichar character;
        std::string file;
    };

    // The font file each character of the text was drawn from, read from the shaped runs.
    std::vector<Source> sources() const {
        std::vector<Source> result;
        const char* text = pango_layout_get_text(layout_);
        PangoLayoutIter* iter = pango_layout_get_iter(layout_);
        do {
            const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
            if (run == nullptr) continue; // the end of a line
            const std::string file = fontFile(run->item->analysis.font);
            const char* end = text + run->item->offset + run->item->length;
            for (const char* p = text + run->item->offset; p != nullptr && p < end;
                 p = g_utf8_find_next_char(p, end))
                result.push_back({static_cast<std::size_t>(p - text), g_utf8_get_char(p), file});
        } while (pango_layout_iter_next_run(iter));
        pango_layout_iter_free(iter);
        return result;
    }

  private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    PangoLayout* layout_;
};

std::string codePoint(gunichar c) {
    std::ostringstream out;
    out << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << c;
    return out.str();
}

TEST(FontRegistry, ResolvesEachAppFamilyAndStyleToItsShippedFile) {
    ASSERT_TRUE(ensureInstalled());
    struct Case {
        const char* family;
        bool bold;
        bool italic;
        const char* file;
    };
    // Where no face of the requested style is shipped (Comfortaa, Charis SIL, Comic Neue
    // italic), the regular file is expected: it is then slanted or emboldened synthetically.
    const Case cases[] = {
        {"SegoeUI", false, false, "OpenSans-Regular.ttf"},
        {"SegoeUI", true, false, "OpenSans-Bold.ttf"},
        {"SegoeUI", false, true, "OpenSans-Italic.ttf"},
        {"SegoeUI", true, true, "OpenSans-BoldItalic.ttf"},
        {"Segoe UI", false, false, "OpenSans-Regular.ttf"},
        {"Segoe UI", true, false, "OpenSans-Bold.ttf"},
        {"SegoeUIBold", false, false, "OpenSans-Bold.ttf"},
        {"SegoeUIBold", false, true, "OpenSans-BoldItalic.ttf"},
        {"Lato", false, false, "Lato-Regular.ttf"},
        {"Lato", true, false, "Lato-Bold.ttf"},
        {"Lato", false, true, "Lato-Italic.ttf"},
        {"Lato", true, true, "Lato-BoldItalic.ttf"},
        {"Carbone", false, false, "Comfortaa-Regular.ttf"},
        {"Carbone", true, true, "Comfortaa-Regular.ttf"},
        {"TesaPhon\u00e9tique", false, false, "CharisSIL-Regular.ttf"},
        {"TesaPhon\u00e9tique", true, true, "CharisSIL-Regular.ttf"},
        {"SegoePrint", false, false, "ComicNeue-Regular.otf"},
        {"SegoePrint", true, false, "ComicNeue-Bold.otf"},
        {"SegoePrint", false, true, "ComicNeue-Regular.otf"},
        {"SegoePrint", true, true, "ComicNeue-Bold.otf"},
        {"Segoe Print", true, false, "ComicNeue-Bold.otf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        EXPECT_EQ(FontRegistry::resolveFile(c.family, c.bold, c.italic), shipped(c.file));
    }
}

TEST(FontRegistry, UnknownFamiliesFallBackToTheShippedUiFace) {
    ASSERT_TRUE(ensureInstalled());
    struct Case {
        const char* family;
        bool bold;
        const char* file;
    };
    // "Sans" is Pango's own default family and "serif"/"monospace" are generic names that a
    // system configuration would define; none of them may reach a system font.
    const Case cases[] = {
        {"NoSuchFamily", false, "OpenSans-Regular.ttf"}, {"NoSuchFamily", true, "OpenSans-Bold.ttf"},
        {"Sans", false, "OpenSans-Regular.ttf"},         {"serif", false, "OpenSans-Regular.ttf"},
        {"monospace", false, "OpenSans-Regular.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + (c.bold ? " bold" : ""));
        const std::string file = FontRegistry::resolveFile(c.family, c.bold, false);
        EXPECT_EQ(file.rfind("/usr/share/fonts", 0), std::string::npos) << file;
        EXPECT_EQ(file, shipped(c.file));
    }
}

TEST(FontRegistry, SymbolsMissingFromAFaceAreDrawnFromCharisFirst) {
    ASSERT_TRUE(ensureInstalled());
    // Each text is laid out as "<own> <fallback>": the characters of the first part must come
    // from the requested face, those of the second from the face named for it.
    struct Case {
        const char* family;
        std::string own;
        const char* ownFile;
        std::string fallback;
        const char* fallbackFile;
    };
    const std::string accents = "Perch\u00e9 \u00e7a gi\u00f9 \u0153uvre";
    const std::string ipa = "\u0283 \u0292 \u0272 \u028e \u025b \u0254";
    // θ and ŋ are in Open Sans and Comfortaa but not in Comic Neue; Open Sans, which comes after
    // Charis SIL in the fallback order, must not supply them. Lato has the IPA symbols itself,
    // and keeps them rather than handing them to the fallback.
    const std::string thetaEng = "\u03b8 \u014b";
    const Case cases[] = {
        {"SegoeUI", accents + " " + thetaEng, "OpenSans-Regular.ttf", ipa, "CharisSIL-Regular.ttf"},
        {"Carbone", accents + " " + thetaEng, "Comfortaa-Regular.ttf", ipa, "CharisSIL-Regular.ttf"},
        {"SegoePrint", accents, "ComicNeue-Regular.otf", ipa + " " + thetaEng, "CharisSIL-Regular.ttf"},
        {"Lato", accents, "Lato-Regular.ttf", ipa, "Lato-Regular.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const std::string text = c.own + " " + c.fallback;
        const Layout layout(c.family, text);
        EXPECT_EQ(layout.unknownGlyphs(), 0);
        const std::vector<Layout::Source> sources = layout.sources();
        EXPECT_EQ(static_cast<glong>(sources.size()), g_utf8_strlen(text.c_str(), -1));
        for (const Layout::Source& source : sources) {
            if (g_unichar_isspace(source.character)) continue; // spaces join either neighbour's run
            SCOPED_TRACE(codePoint(source.character));
            const bool inOwnPart = source.offset < c.own.size();
            EXPECT_EQ(source.file, shipped(inOwnPart ? c.ownFile : c.fallbackFile));
        }
    }
}

TEST(FontRegistry, PhoneticFamilyDrawsLatinAndIpaFromCharis) {
    ASSERT_TRUE(ensureInstalled());
    const Layout layout("TesaPhon\u00e9tique",
                        "[ka\u02c8val\u02d0o] \u0283 \u0292 \u0272 \u028e \u025b \u0254 perch\u00e9");
    EXPECT_EQ(layout.unknownGlyphs(), 0);
    const std::vector<Layout::Source> sources = layout.sources();
    ASSERT_FALSE(sources.empty());
    for (const Layout::Source& source : sources) {
        SCOPED_TRACE(codePoint(source.character));
        EXPECT_EQ(source.file, shipped("CharisSIL-Regular.ttf"));
    }
}

// Comfortaa and Charis SIL ship only a regular face, and Comic Neue no italic: asking for bold or
// italic must still change the drawing (a sheared or emboldened outline) rather than silently
// showing the regular glyphs.
TEST(FontRegistry, StylesWithoutAShippedFaceAreSynthesised) {
    ASSERT_TRUE(ensureInstalled());
    const char* families[] = {"Carbone", "TesaPhon\u00e9tique", "SegoePrint"};
    for (const char* family : families) {
        SCOPED_TRACE(family);
        const PangoRectangle regular = Layout(family, "lll").inkExtents();
        const PangoRectangle italic = Layout(family, "lll", false, true).inkExtents();
        const PangoRectangle bold = Layout(family, "lll", true, false).inkExtents();
        // A shear of the upright stems widens the ink box by a good part of their height.
        EXPECT_GT(italic.width, regular.width + regular.height / 10);
        // Emboldening thickens every stem, so the ink box grows by at least a pixel.
        EXPECT_GT(bold.width, regular.width);
    }
}

TEST(FontRegistry, OtherThreadsDrawWithTheShippedFiles) {
    ASSERT_TRUE(ensureInstalled());
    std::string resolved;
    std::vector<std::string> drawnFrom;
    std::thread worker([&] {
        FontRegistry::applyToCurrentThread();
        resolved = FontRegistry::resolveFile("SegoeUI", true, false);
        const Layout layout("SegoeUI", "Ciao \u0283");
        for (const Layout::Source& source : layout.sources())
            if (!g_unichar_isspace(source.character)) drawnFrom.push_back(source.file);
    });
    worker.join();
    EXPECT_EQ(resolved, shipped("OpenSans-Bold.ttf"));
    const std::vector<std::string> expected = {
        shipped("OpenSans-Regular.ttf"), shipped("OpenSans-Regular.ttf"), shipped("OpenSans-Regular.ttf"),
        shipped("OpenSans-Regular.ttf"), shipped("CharisSIL-Regular.ttf")};
    EXPECT_EQ(drawnFrom, expected);
}

// A failed install must say why on stderr and keep the installation that was already working,
// so a bad path given later cannot leave the app drawing with system fonts. A font file that is a
// link to a file outside the font folder (a font, or any other file) is refused like a missing one.
TEST(FontRegistry, InstallFailsOnAMissingFolderOrFileAndKeepsThePreviousFonts) {
    ASSERT_TRUE(ensureInstalled());
    // Named after the process so that test runners starting several binaries at once do not share it.
    const fs::path temp = fs::temp_directory_path() / ("grammatica-fonts-" + std::to_string(getpid()));
    const fs::path incomplete = temp / "incomplete", linked = temp / "linked", outside = temp / "outside";
    fs::remove_all(temp);
    for (const fs::path& dir : {incomplete, linked, outside})
        fs::create_directories(dir);
    for (const fs::directory_entry& entry : fs::directory_iterator(kFontDir)) {
        fs::copy_file(entry.path(), linked / entry.path().filename());
        if (entry.path().filename() != "Lato-Italic.ttf")
            fs::copy_file(entry.path(), incomplete / entry.path().filename());
    }
    fs::copy_file(kFontDir + "/Lato-Italic.ttf", outside / "Lato-Italic.ttf");
    fs::remove(linked / "Lato-Italic.ttf");
    fs::create_symlink(outside / "Lato-Italic.ttf", linked / "Lato-Italic.ttf");

    struct Case {
        std::string folder;
        std::string mentioned; // part of the message naming what is missing
    };
    const Case cases[] = {
        {kFontDir + "/no-such-folder", "no-such-folder"},
        {incomplete.string(), "missing font file: " + (incomplete / "Lato-Italic.ttf").string()},
        {linked.string(),
         "not a plain file inside " + linked.string() + ": " + (linked / "Lato-Italic.ttf").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        testing::internal::CaptureStderr();
        const bool result = FontRegistry::install(c.folder);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(result);
        EXPECT_EQ(message.rfind("[FontRegistry]", 0), 0u) << message;
        EXPECT_NE(message.find(c.mentioned), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        EXPECT_TRUE(FontRegistry::installed());
        EXPECT_EQ(FontRegistry::resolveFile("Lato", false, true), shipped("Lato-Italic.ttf"));
    }
    fs::remove_all(temp);
}

} // namespace
