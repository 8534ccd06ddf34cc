#include "platform/web/WebFonts.h"

#include "platform/Package.h"
#include "platform/Trace.h"
#include "platform/web/CanvasKitBridge.h"

#include <array>
#include <string_view>

namespace platform {

namespace {
struct Family {
    std::string_view appName;
    std::array<std::string_view, 4> files; // unused slots are empty
};

// The same stand-ins as the desktop's registry.
constexpr std::array<Family, 5> kFamilies{{
    {"SegoeUI",
     {"OpenSans-Regular.ttf", "OpenSans-Bold.ttf", "OpenSans-Italic.ttf", "OpenSans-BoldItalic.ttf"}},
    {"Lato", {"Lato-Regular.ttf", "Lato-Bold.ttf", "Lato-Italic.ttf", "Lato-BoldItalic.ttf"}},
    {"Carbone", {"Comfortaa-Regular.ttf"}},
    {"TesaPhon\u00e9tique", {"CharisSIL-Regular.ttf"}},
    {"SegoePrint", {"ComicNeue-Regular.otf", "ComicNeue-Bold.otf"}},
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
                        std::string(f.appName).c_str());
        }
    }
    return all;
}

WebFonts::Face WebFonts::resolve(const std::string& family, bool bold, bool italic) {
    // "SegoeUIBold" names the bold UI face by itself.
    if (family == "SegoeUIBold") return {"SegoeUI", true, italic};
    for (const auto& f : kFamilies)
        if (f.appName == family) return {family, bold, italic};
    return {"SegoeUI", bold, italic};
}

} // namespace platform
