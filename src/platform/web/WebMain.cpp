// The app in a browser page: the content and fonts come in the page's data file, mounted at
// /Ressources; the page has loaded CanvasKit before it starts the app.

#include "com/App.h"
#include "com/Outils/FontManager.h"
#include "platform/system/Package.h"
#include "platform/system/Random.h"
#include "platform/system/Trace.h"
#include "platform/web/CanvasKitBridge.h"
#include "platform/web/CanvasKitTextLayout.h"
#include "platform/web/WebFonts.h"
#include "platform/web/WebHost.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {
std::unique_ptr<platform::Runtime> runtime;
}

// Arguments from the test page, which only the test site holds (the site's own page gives none):
// "--test" for a virtual clock, driven by scripts, "--size W H" for its stage, "--seed N",
// "--measure" for each frame's cost.
int main(int argc, char** argv) {
    bool test = false, measure = false;
    double w = 1080, h = 1920;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--test") test = true;
        if (a == "--measure") measure = true;
        // A stage no larger than a native one may be.
        if (a == "--size" && i + 2 < argc) {
            w = std::clamp(std::atof(argv[i + 1]), 1.0, 16384.0);
            h = std::clamp(std::atof(argv[i + 2]), 1.0, 16384.0);
            i += 2;
        }
        if (a == "--seed" && i + 1 < argc) platform::Random::seed(std::strtoull(argv[++i], nullptr, 10));
    }
    if (!gk_init()) {
        platform::Trace::line("[WebMain] CanvasKit is not loaded");
        return 1;
    }
    platform::Package::setRoot("/");
    runtime = std::make_unique<platform::Runtime>(w, h, test);
    runtime->stage().addChild(std::make_shared<App>());
    platform::WebFonts::install();
    platform::CanvasKitTextLayout::registerEngine();
    for (const char* face : {FontManager::SegoeUI, FontManager::SegoeUIBold, FontManager::SegoePrint,
                             FontManager::LatoRegular, FontManager::Carbone, FontManager::TesaPhono})
        FontManager::MeasureText("Grammatica \u00E0 \u00E8", platform::TextFormat{face, 28, 0});
    platform::WebHost::start(*runtime, test, measure);
    return 0;
}
