#include "platform/native/FontRegistry.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>

#include "platform/system/Package.h"

#include <array>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// One family name of the app and the shipped face that stands in for it. realFamily is the
// family name stored inside the font files; the files are shipped unmodified (Charis SIL has a
// reserved font name), so the app's names can only be aliases in the fontconfig rules.
struct Family {
    std::string_view appName;
    std::string_view realFamily;
    std::array<std::string_view, 4> files; // unused slots are empty
};

// The family that supplies IPA symbols missing from the requested face.
constexpr std::string_view kIpaFamily = "Charis SIL";
// The family that any name the app does not know falls back to: the "SegoeUI" stand-in.
constexpr std::string_view kDefaultFamily = "Open Sans";

// "TesaPhonétique" is written NFC-normalised (é is U+00E9) because fontconfig compares family
// names byte by byte after case folding; text coming from the app's XML is NFC as well.
constexpr std::array<Family, 5> kFamilies{{
    {"SegoeUI",
     "Open Sans",
     {"OpenSans-Regular.ttf", "OpenSans-Bold.ttf", "OpenSans-Italic.ttf", "OpenSans-BoldItalic.ttf"}},
    {"Lato", "Lato", {"Lato-Regular.ttf", "Lato-Bold.ttf", "Lato-Italic.ttf", "Lato-BoldItalic.ttf"}},
    {"Carbone", "Comfortaa", {"Comfortaa-Regular.ttf"}},
    {"TesaPhon\u00e9tique", "Charis SIL", {"CharisSIL-Regular.ttf"}},
    {"SegoePrint", "Comic Neue", {"ComicNeue-Regular.otf", "ComicNeue-Bold.otf"}},
}};

// "SegoeUIBold" names the bold UI face by itself, so that a text format naming it draws bold
// without asking for bold (as the menu buttons' labels do).
constexpr std::string_view kBoldUiRule = R"(
  <match target="pattern">
    <test name="family" ignore-blanks="true"><string>SegoeUIBold</string></test>
    <edit name="weight" mode="assign" binding="strong"><const>bold</const></edit>
    <edit name="family" mode="assign" binding="strong"><string>SegoeUI</string></edit>
  </match>
)";

// Synthetic styles, taken from fontconfig's stock 90-synthetic.conf: when the chosen face is
// upright but italic was asked for, slant it with a shear matrix; when it is regular but bold was
// asked for, let cairo embolden the outlines. Comfortaa and Charis SIL ship a single regular face,
// so without these rules "Carbone" and "TesaPhonétique" would ignore bold and italic.
constexpr std::string_view kSyntheticStyleRules = R"(
  <match target="font">
    <test name="slant"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times>
        <name>matrix</name>
        <matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix>
      </times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
)";

// Builds the fontconfig rules from kFamilies so that the table stays the only place that names
// the faces. Every app name is replaced in place by its real family followed by Charis SIL, so
// that Charis SIL is the first fallback of every face: IPA symbols missing from Open Sans render
// in Charis SIL, and so does a θ missing from Comic Neue, although Open Sans has one. ignore-blanks lets
// "Segoe UI" and "Segoe Print" match as well. The last rule appends Open Sans and Charis SIL to
// every pattern: after a known family they change nothing, and an unknown family (including
// generic names such as "sans-serif", which this private configuration does not define) thus
// resolves to Open Sans. All edits bind strongly: fontconfig ranks every strongly bound family
// ahead of the weakly bound ones (and of language coverage), so a weakly bound real family such
// as "Lato" would lose to the strongly appended Open Sans.
std::string buildRules() {
    std::string xml = "<?xml version=\"1.0\"?>\n"
                      "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                      "<fontconfig>\n";
    xml += kBoldUiRule;
    for (const Family& family : kFamilies) {
        xml += "  <match target=\"pattern\">\n"
               "    <test name=\"family\" ignore-blanks=\"true\"><string>";
        xml += family.appName;
        xml += "</string></test>\n"
               "    <edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>";
        xml += family.realFamily;
        xml += "</string>";
        if (family.realFamily != kIpaFamily) {
            xml += "<string>";
            xml += kIpaFamily;
            xml += "</string>";
        }
        xml += "</edit>\n  </match>\n";
    }
    xml += "  <match target=\"pattern\">\n"
           "    <edit name=\"family\" mode=\"append_last\" binding=\"strong\"><string>";
    xml += kDefaultFamily;
    xml += "</string><string>";
    xml += kIpaFamily;
    xml += "</string></edit>\n  </match>\n";
    xml += kSyntheticStyleRules;
    xml += "</fontconfig>\n";
    return xml;
}

void reportFailure(const std::string& message) {
    std::cerr << "[FontRegistry] " << message << '\n';
}

// The registry's state is allocated once and never freed, so that a thread still laying out text
// while the process exits never finds it destroyed. A configuration replaced by a later install()
// is released as soon as no font map of any thread refers to it any more.
struct Registry {
    std::mutex mutex;
    FcConfig* config = nullptr; // one reference owned here
    unsigned generation = 0;    // bumped by each successful install()
    // The name each font file was handed over by, and the file's path in the package.
    std::map<std::string, std::string> paths;
};

Registry& registry() {
    static Registry* instance = new Registry;
    return *instance;
}

// The calling thread's font map built on the registry's configuration. Pango keeps its own
// reference as the thread's default font map; this one lets the registry tell whether the
// thread is already up to date.
struct ThreadFontMap {
    PangoFontMap* map = nullptr;
    unsigned generation = 0;

    ThreadFontMap() = default;
    ThreadFontMap(const ThreadFontMap&) = delete;
    ThreadFontMap& operator=(const ThreadFontMap&) = delete;
    ~ThreadFontMap() { release(map); }

    // Pango 1.50 frees the font list that a font map builds from its configuration when the
    // configuration is replaced, but not when the font map is finalised, so every font map would
    // keep all the font patterns of its configuration alive forever. Detaching the configuration
    // before dropping the reference frees that list; a map still in use elsewhere then falls back
    // to fontconfig's current configuration, which install() also points at the shipped files.
    static void release(PangoFontMap* fontMap) {
        if (fontMap == nullptr) return;
        pango_fc_font_map_set_config(reinterpret_cast<PangoFcFontMap*>(fontMap), nullptr);
        g_object_unref(fontMap);
    }
};

thread_local ThreadFontMap threadFontMap;

// A font file checked and open, and the name it is handed over by: the open file itself where the
// system names it (fd kept), else its checked path (fd -1). A kept file stays open for the rest of
// the process: a face may be opened again by that name at any time, and a closed descriptor's
// number would name another file.
struct OpenFont {
    int fd;
    std::string name, path;
};

OpenFont handedOver(int fd, const std::string& path) {
    const std::string open = "/proc/self/fd/" + std::to_string(fd);
    if (::access(open.c_str(), R_OK) == 0) return {fd, open, path};
    ::close(fd);
    return {-1, path, path};
}

// Closes the files of an installation that failed: no font map has seen them.
void closeAll(const std::vector<OpenFont>& files) {
    for (const OpenFont& f : files)
        if (f.fd >= 0) ::close(f.fd);
}

bool isFcFont(PangoFont* font) {
    return font != nullptr &&
           g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(font), pango_fc_font_get_type());
}

} // namespace

bool FontRegistry::install(const std::string& fontDir) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(fontDir, error)) {
        reportFailure("font folder not found: " + fontDir);
        return false;
    }

    // Every file is checked before fontconfig sees any of them, so that a broken installation is
    // reported by name instead of surfacing later as text silently drawn in a fallback face.
    // Each is opened as every content file is, checked on the open file (a plain file inside the
    // font folder, not a link leading elsewhere), and handed over as that open file: fontconfig,
    // FreeType and HarfBuzz, which each open a font by its name, then all read the file that was
    // checked, whatever the path leads to later.
    std::vector<OpenFont> files;
    for (const Family& family : kFamilies) {
        for (std::string_view file : family.files) {
            if (file.empty()) continue;
            const fs::path path = fs::path(fontDir) / file;
            if (!fs::exists(fs::symlink_status(path, error))) {
                reportFailure("missing font file: " + path.string());
                closeAll(files);
                return false;
            }
            const int fd = Package::openInside(path.string(), fontDir);
            if (fd < 0) {
                reportFailure("font file not opened, not a plain file inside " + fontDir + ": " +
                              path.string());
                closeAll(files);
                return false;
            }
            files.push_back(handedOver(fd, path.string()));
        }
    }

    // A configuration created empty knows no font directory and loads no configuration file, so
    // the files added here are the only fonts it can ever match.
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) {
        reportFailure("cannot create a fontconfig configuration");
        return false;
    }
    for (const OpenFont& f : files) {
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(f.name.c_str()))) {
            reportFailure("unreadable font file: " + f.path);
            FcConfigDestroy(config);
            closeAll(files);
            return false;
        }
    }
    const std::string rules = buildRules();
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        reportFailure("cannot load the font rules");
        FcConfigDestroy(config);
        return false;
    }
    // Also making it fontconfig's current configuration covers the code that does not go
    // through the registry's font maps: a thread that lays out text before calling
    // applyToCurrentThread(), or a library creating its own Pango font map, then still sees only
    // the shipped files. It also spares fontconfig from loading the system configuration, which
    // it would otherwise do on first use. It is done under the lock so that concurrent installs
    // cannot leave the current configuration and the registry's one different.
    {
        Registry& state = registry();
        const std::lock_guard lock(state.mutex);
        FcConfigSetCurrent(config);
        if (state.config != nullptr) FcConfigDestroy(state.config);
        state.config = config;
        ++state.generation;
        for (const OpenFont& f : files)
            state.paths[f.name] = f.path;
    }
    applyToCurrentThread();
    return true;
}

void FontRegistry::applyToCurrentThread() {
    FcConfig* config = nullptr;
    unsigned generation = 0;
    {
        Registry& state = registry();
        const std::lock_guard lock(state.mutex);
        if (state.config == nullptr) return;
        config = FcConfigReference(state.config);
        generation = state.generation;
    }

    PangoFontMap* replaced = nullptr;
    if (threadFontMap.map == nullptr || threadFontMap.generation != generation) {
        PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (map == nullptr) {
            reportFailure("Pango has no FreeType font map");
            FcConfigDestroy(config);
            return;
        }
        pango_fc_font_map_set_config(reinterpret_cast<PangoFcFontMap*>(map), config);
        replaced = threadFontMap.map;
        threadFontMap.map = map;
        threadFontMap.generation = generation;
    }
    FcConfigDestroy(config);
    // Setting it again even when the map is current undoes a default font map that someone else
    // may have installed on this thread in the meantime.
    pango_cairo_font_map_set_default(reinterpret_cast<PangoCairoFontMap*>(threadFontMap.map));
    // Released only once it is no longer the thread's default, so that the detaching done by
    // release() cannot be observed by text laid out on this thread.
    ThreadFontMap::release(replaced);
}

bool FontRegistry::installed() {
    Registry& state = registry();
    const std::lock_guard lock(state.mutex);
    return state.config != nullptr;
}

std::string FontRegistry::resolveFile(const std::string& family, bool bold, bool italic) {
    applyToCurrentThread();
    if (threadFontMap.map == nullptr) return {};

    // The same path as a layout takes: a context on the font map, a description with an absolute
    // size, and Pango's own fontconfig lookup, so that the answer includes Pango's substitutions.
    PangoContext* context = pango_font_map_create_context(threadFontMap.map);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, family.c_str());
    pango_font_description_set_weight(description, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(description, 20.0 * PANGO_SCALE);

    std::string file;
    PangoFont* font = pango_font_map_load_font(threadFontMap.map, context, description);
    if (isFcFont(font)) {
        FcPattern* pattern = pango_fc_font_get_pattern(reinterpret_cast<PangoFcFont*>(font));
        FcChar8* value = nullptr;
        if (pattern != nullptr && FcPatternGetString(pattern, FC_FILE, 0, &value) == FcResultMatch) {
            file = reinterpret_cast<const char*>(value);
            Registry& state = registry();
            const std::lock_guard lock(state.mutex);
            if (auto it = state.paths.find(file); it != state.paths.end()) file = it->second;
        }
    }
    if (font != nullptr) g_object_unref(font);
    pango_font_description_free(description);
    g_object_unref(context);
    return file;
}

} // namespace platform
