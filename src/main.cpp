#include "com/App.h"
#include "com/Outils/FontManager.h"
#include "com/Project/Check/ContentCheck.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/native/SdlHost.h"
#include "platform/scene/Stage.h"
#include "platform/system/Numbers.h"
#include "platform/system/Package.h"
#include "platform/system/Random.h"
#include "platform/system/Runtime.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

struct Options {
    bool headless = false;
    int width = 0;
    int height = 0;
    std::optional<unsigned long long> seed;
    std::string content;
    std::string script;
    double pixelRatio = 0;
    platform::WindowMeasure measure;
};

int usage(const std::string& why) {
    std::fprintf(stderr,
                 "grammatica: %s\n"
                 "usage: grammatica [--size WxH] [--content DIR]\n"
                 "       grammatica --headless [--size WxH] [--pixel-ratio R] [--seed N] [--content DIR]\n"
                 "                 --script FILE|-\n"
                 "       grammatica --check-content [DIR]\n"
                 "measuring a window's drawing: --trace-frames, --naive-redraw\n",
                 why.c_str());
    return 2;
}

bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    auto [e1, ec1] = std::from_chars(s.data(), s.data() + x, w);
    auto [e2, ec2] = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return ec1 == std::errc() && ec2 == std::errc() && e1 == s.data() + x && e2 == s.data() + s.size() &&
           w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// Checks the content of DIR/Ressources (the app's own by default) and prints its faults.
int checkContent(int argc, char** argv) {
    if (argc > 3) return usage("--check-content takes one folder at most");
    std::string folder;
    if (argc == 3) {
        folder = argv[2];
    } else if (platform::Package::locate(argv[0])) {
        folder = platform::Package::root();
    } else {
        std::fprintf(stderr, "grammatica: cannot find the app's Ressources/ folder; name it\n");
        return 2;
    }
    // The questions are laid out to be played, in the content's own fonts when it has them.
    // A folder whose fonts the app would refuse (the check reports them) is laid out in the app's.
    std::error_code ec;
    const std::string fonts = folder + "/Ressources/fonts";
    if (!std::filesystem::is_directory(fonts, ec) || !platform::FontRegistry::install(fonts))
        platform::FontRegistry::install(
            (platform::Package::locate(argv[0]) ? platform::Package::root() : folder) + "/Ressources/fonts");
    platform::PangoTextLayout::registerEngine();
    return ContentCheck::Run(folder, std::cout);
}

} // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    if (argc >= 2 && std::string(argv[1]) == "--check-content") return checkContent(argc, argv);
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--size") {
            if (!value(v) || !parseSize(v, o.width, o.height)) return usage("--size expects WxH");
        } else if (a == "--seed") {
            unsigned long long s = 0;
            if (!value(v)) return usage("--seed expects a number");
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (ec != std::errc() || end != v.data() + v.size()) return usage("--seed expects a number");
            o.seed = s;
        } else if (a == "--pixel-ratio") {
            // Stage pixels to a CSS pixel, as a phone's browser says: 3 for 1170x2532 at 390x844.
            double r = 0;
            if (!value(v) || !platform::Numbers::parseDouble(v, r) ||
                !(r >= platform::Stage::kMinPixelRatio) || !(r <= platform::Stage::kMaxPixelRatio))
                return usage("--pixel-ratio expects a number from 0.5 to 8");
            o.pixelRatio = r;
        } else if (a == "--content") {
            if (!value(o.content)) return usage("--content expects a folder");
        } else if (a == "--script") {
            if (!value(o.script)) return usage("--script expects a file or -");
        } else if (a == "--trace-frames") {
            o.measure.traceFrames = true;
        } else if (a == "--naive-redraw") {
            o.measure.naiveRedraw = true;
        } else {
            return usage("unknown argument " + a);
        }
    }
    if (o.headless && o.script.empty()) return usage("--headless needs --script");
    if (!o.headless && !o.script.empty()) return usage("--script needs --headless");
    if (!o.headless && o.pixelRatio > 0)
        return usage("--pixel-ratio is for --headless: a window knows its own");
    if (o.headless && (o.measure.traceFrames || o.measure.naiveRedraw))
        return usage("--trace-frames and --naive-redraw measure a window");

    if (!o.content.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(std::filesystem::path(o.content) / "Ressources" / "xml", ec))
            return usage("--content names no folder holding Ressources/xml: " + o.content);
        platform::Package::setRoot(o.content);
    } else if (!platform::Package::locate(argv[0]))
        return usage("cannot find the app's Ressources/ folder; name it with --content");
    if (o.seed) platform::Random::seed(*o.seed);

    int w = o.width, h = o.height;
    if (o.headless && (w == 0 || h == 0)) w = 1080, h = 1920;
    platform::Runtime runtime(w > 0 ? w : 540, h > 0 ? h : 960, o.headless);
    if (o.pixelRatio > 0) runtime.stage().setPixelRatio(o.pixelRatio);
    // The app's one-second wait starts as it reaches the stage; the fonts, which nothing uses
    // before the wait ends, are registered meanwhile.
    runtime.stage().addChild(std::make_shared<App>());
    if (!platform::FontRegistry::install(platform::Package::root() + "/Ressources/fonts"))
        std::fprintf(stderr, "grammatica: the fonts of Ressources/fonts could not all be registered\n");
    platform::PangoTextLayout::registerEngine();
    // Each face laid out once, still during the wait: the first screen does not pay for opening
    // the font files.
    for (const char* face : {FontManager::SegoeUI, FontManager::SegoeUIBold, FontManager::SegoePrint,
                             FontManager::LatoRegular, FontManager::Carbone, FontManager::TesaPhono})
        FontManager::MeasureText("Grammatica à è", platform::TextFormat{face, 28, 0});

    if (!o.headless) return platform::SdlHost::run(runtime, o.width, o.height, started, o.measure);

    platform::ScriptDriver driver(runtime, std::cout, std::cerr);
    if (o.script == "-") return driver.runStream(std::cin);
    std::ifstream in(o.script);
    if (!in) return usage("cannot read the script " + o.script);
    return driver.runFile(in);
}
