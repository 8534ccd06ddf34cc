#include "platform/web/WebFonts.h"

#include "platform/system/Package.h"
#include "platform/system/Trace.h"
#include "platform/web/CanvasKitBridge.h"

#include <array>
#include <string_view>

namespace platform {

namespace {
struct Family {
    std::string_view appName;
    std::string_view realName;
    double lineHeight;
    std::array<std::string_view, 4> files; // unused slots are empty
};

// The same stand-ins as the desktop's registry, with the line height of their files: Open Sans
// (2189 + 600) / 2048, Lato's typographic metrics (1610 + 390) / 2000, Comfortaa 1.115, Charis
// SIL (2450 + 900) / 2048, Comic Neue 1.15.
constexpr std::array<Family, 5> kFamilies{{
    {"SegoeUI",
     "Open Sans",
     2789.0 / 2048,
     {"OpenSans-Regular.ttf", "OpenSans-Bold.ttf", "OpenSans-Italic.ttf", "OpenSans-BoldItalic.ttf"}},
    {"Lato", "Lato", 1.0, {"Lato-Regular.ttf", "Lato-Bold.ttf", "Lato-Italic.ttf", "Lato-BoldItalic.ttf"}},
    {"Carbone", "Comfortaa", 1.115, {"Comfortaa-Regular.ttf"}},
    {"TesaPhon\u00e9tique", "Charis SIL", 3350.0 / 2048, {"CharisSIL-Regular.ttf"}},
    {"SegoePrint", "Comic Neue", 1.15, {"ComicNeue-Regular.otf", "ComicNeue-Bold.otf"}},
}};
} // namespace

bool WebFonts::install() {
    bool all = true;
    for (const auto& f : kFamilies) {
        for (std::string_view file : f.files) {
            if (file.empty()) continue;
            const std::string path = "Ressources/fonts/" + std::string(file);
            auto data = Package::read(path);
            if (!data) {
                Trace::line("[WebFonts] missing font file " + path);
                all = false;
                continue;
            }
            gk_font_add(reinterpret_cast<const unsigned char*>(data->data()), static_cast<int>(data->size()),
                        std::string(f.appName).c_str(), f.lineHeight);
        }
    }
    return all;
}

bool WebFonts::ships(const std::string& family) {
    if (family == "SegoeUIBold") return true;
    for (const auto& f : kFamilies)
        if (f.appName == family || f.realName == family) return true;
    return false;
}

WebFonts::Face WebFonts::resolve(const std::string& family, bool bold, bool italic) {
    // "SegoeUIBold" names the bold UI face by itself.
    if (family == "SegoeUIBold") return {"SegoeUI", true, italic, kFamilies[0].lineHeight};
    for (const auto& f : kFamilies)
        if (f.appName == family || f.realName == family)
            return {std::string(f.appName), bold, italic, f.lineHeight};
    return {"SegoeUI", bold, italic, kFamilies[0].lineHeight};
}

} // namespace platform
