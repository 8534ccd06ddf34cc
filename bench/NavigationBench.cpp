// Figures of the navigation screens drawn headless: the frames of a rule list gliding and
// bouncing after a flick (drawing only what changed, against a naive full redraw of the same
// frames), the time to build and first draw each screen, the time from start to the theme
// menu's first frame, and the peak memory.
#include "com/App.h"
#include "com/Project/Manager/StructureManager.h"
#include "com/Project/Views/ClassActivite/ViewFieldInSentence.h"
#include "com/Project/Views/Menu.h"
#include "com/Project/Views/ssMenu.h"
#include "platform/drawing/RenderCaches.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/native/StageRenderer.h"
#include "platform/system/Package.h"
#include "platform/system/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

struct Figures {
    double startToMenu = 0, buildMenu = 0, buildList = 0;
    std::vector<double> glide, naive, tick;
    bool bounced = false;
};

// The longest theme: the one with the most rules.
int longestTheme() {
    auto& s = StructureManager::getInstance();
    int best = 0;
    for (int t = 1; t < s.GetNbTheme(); ++t)
        if (s.GetAllRegleByIdTheme(t).size() > s.GetAllRegleByIdTheme(best).size()) best = t;
    return best;
}

Figures run(int w, int h, Clock::time_point processStart) {
    Figures f;
    platform::Runtime rt(w, h, true);
    platform::StageRenderer renderer;
    auto app = std::make_shared<App>();
    app->FirstLauch = false;
    rt.stage().addChild(app);
    // The one-second wait of the start-up runs on the virtual clock and costs no real time.
    rt.wait(1000);
    while (!app->current())
        rt.frame();
    renderer.render(rt.stage());
    f.startToMenu = msSince(processStart);

    auto t1 = Clock::now();
    app->ChangeView("Menu");
    renderer.render(rt.stage());
    f.buildMenu = msSince(t1);

    app->SetCurrentIdTheme(longestTheme());
    auto t2 = Clock::now();
    app->ChangeView("ssMenu");
    renderer.render(rt.stage());
    f.buildList = msSince(t2);

    // The same flick twice on a fresh list: once drawn as the app draws it, once with every
    // frame drawn whole and from scratch (text laid out again, artwork drawn from its vectors,
    // no cached pictures). The virtual clock makes both passes show the same frames.
    for (int pass = 0; pass < 2; ++pass) {
        bool naive = pass == 1;
        if (naive) {
            app->ChangeView("ssMenu");
            renderer.render(rt.stage());
        }
        platform::Stage& stage = rt.stage();
        auto* list = dynamic_cast<ssMenu*>(app->current().get());
        double x = w * 0.5, y0 = h * 0.8, y1 = h * 0.3;
        stage.pointerDown(x, y0);
        for (int i = 1; i <= 6; ++i) {
            rt.frame();
            stage.pointerMove(x, y0 + (y1 - y0) * i / 6);
            renderer.render(stage);
        }
        stage.pointerUp(x, y1);
        platform::StageRenderer whole;
        for (int i = 0; i < 600; ++i) {
            auto t = Clock::now();
            rt.frame();
            if (!naive) f.tick.push_back(msSince(t));
            if (naive) {
                platform::RenderCaches::setEnabled(false);
                whole.renderAll(stage);
                platform::RenderCaches::setEnabled(true);
                f.naive.push_back(msSince(t));
            } else {
                renderer.render(stage);
                f.glide.push_back(msSince(t));
            }
            auto* sc = list ? list->scrollController() : nullptr;
            if (sc) {
                double endEdge = sc->contentRect().bottom() - sc->containerViewport().h;
                if (sc->scrollPosition().y > endEdge + 0.5) f.bounced = true;
            }
            if (sc && sc->movementStopped() && !sc->touchingScreen() && i > 30) break;
        }
    }
    return f;
}
// A package beside the shipped one: the shipped fonts, artwork and settings, with its menu or its
// texts written by the benchmark.
struct GeneratedPackage {
    std::filesystem::path dir;
    GeneratedPackage(const std::string& menu, const std::string& texts) {
        namespace fs = std::filesystem;
        const fs::path shipped = fs::path(platform::Package::root()) / "Ressources";
        // A folder of this process's own: two benchmarks may run at once.
        dir = fs::temp_directory_path() / ("grammatica-bench-package-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Ressources" / "xml");
        for (const char* folder : {"fonts", "art"})
            fs::copy(shipped / folder, dir / "Ressources" / folder, fs::copy_options::recursive);
        fs::copy_file(shipped / "xml" / "config.xml", dir / "Ressources" / "xml" / "config.xml");
        std::ofstream(dir / "Ressources" / "xml" / "menu.xml") << menu;
        std::ofstream(dir / "Ressources" / "xml" / "msgTxt.xml") << texts;
    }
    ~GeneratedPackage() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

std::string readShipped(const std::string& name) {
    return platform::Package::read("Ressources/xml/" + name).value_or("");
}

// Starts the app on a package and returns it once the theme menu is current.
std::shared_ptr<App> startOn(platform::Runtime& rt, bool popup) {
    auto app = std::make_shared<App>();
    app->FirstLauch = popup;
    rt.stage().addChild(app);
    rt.wait(1000);
    for (int i = 0; i < 1000 && !app->current(); ++i)
        rt.frame();
    return app;
}

struct ThemeFigures {
    double open = 0;
    // One move of the finger beside the rows, where no control is under it: the stage looks for
    // a control whose touch area holds it.
    double moveBeside = 0;
};

// The time to open a theme of `rules` rules and draw its list once, and the cost of a move of
// the finger over it.
ThemeFigures openTheme(int rules) {
    std::string menu =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data>\n<Theme name=\"Un thème\" id=\"1\">\n";
    for (int i = 0; i < rules; ++i)
        menu += "<activity title=\"R" + std::to_string(i + 1) +
                " - Une règle\" classname=\"ViewField\" xml=\"r\"/>\n";
    menu += "</Theme>\n</data>\n";
    const std::string shipped = platform::Package::root();
    ThemeFigures f;
    {
        GeneratedPackage package(menu, readShipped("msgTxt.xml"));
        platform::Package::setRoot(package.dir.string());
        platform::Runtime rt(1080, 1920, true);
        platform::StageRenderer renderer;
        auto app = startOn(rt, false);
        renderer.render(rt.stage());
        app->SetCurrentIdTheme(0);
        auto t = Clock::now();
        app->ChangeView("ssMenu");
        renderer.render(rt.stage());
        f.open = msSince(t);
        constexpr int kMoves = 200;
        auto m = Clock::now();
        for (int i = 0; i < kMoves; ++i)
            rt.stage().pointerMove(20, 600 + i);
        f.moveBeside = msSince(m) / kMoves;
    }
    platform::Package::setRoot(shipped);
    return f;
}

// The time from the start to the about popup's first picture, its presentation holding `runs`
// style runs.
double startWithRuns(int runs) {
    std::string text;
    for (int i = 0; i < runs; ++i)
        text += (i % 2 ? "<b>mot</b> " : "mot ");
    std::string texts = readShipped("msgTxt.xml");
    const std::string at = "<texte id=\"ID6\"><![CDATA[";
    auto from = texts.find(at);
    auto to = texts.find("]]>", from);
    texts.replace(from + at.size(), to - from - at.size(), text);
    const std::string shipped = platform::Package::root();
    double ms = 0;
    {
        GeneratedPackage package(readShipped("menu.xml"), texts);
        platform::Package::setRoot(package.dir.string());
        auto t = Clock::now();
        platform::Runtime rt(1080, 1920, true);
        platform::StageRenderer renderer;
        startOn(rt, true);
        renderer.render(rt.stage());
        ms = msSince(t);
    }
    platform::Package::setRoot(shipped);
    return ms;
}
} // namespace

int main(int argc, char** argv) {
    auto processStart = Clock::now();
    (void)argc;
    if (!platform::Package::locate(argv[0])) {
        std::fprintf(stderr, "cannot find Ressources/\n");
        return 1;
    }
    platform::FontRegistry::install(platform::Package::root() + "/Ressources/fonts");
    platform::PangoTextLayout::registerEngine();
    bool first = true;
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1440, 2560}}) {
        Figures f = run(w, h, processStart);
        double gm = percentile(f.glide, 0.5), g99 = percentile(f.glide, 0.99);
        double nm = percentile(f.naive, 0.5), n99 = percentile(f.naive, 0.99);
        std::printf("== %dx%d\n", w, h);
        if (first)
            std::printf("start to the theme menu's first frame (wait excluded): %.1f ms\n", f.startToMenu);
        first = false;
        std::printf("theme menu: build and first draw %.2f ms\n", f.buildMenu);
        std::printf("rule list (longest theme): build and first draw %.2f ms\n", f.buildList);
        std::printf("gliding frames: %zu (%s past the end edge), median %.3f ms, p99 %.3f ms\n",
                    f.glide.size(), f.bounced ? "bouncing" : "not reaching", gm, g99);
        std::printf("  of which the frame tick (scroll physics, bars): median %.3f ms\n",
                    percentile(f.tick, 0.5));
        std::printf("naive full redraw of the same frames: median %.3f ms, p99 %.3f ms\n", nm, n99);
        std::printf("ratio glide/naive: median %.3f, p99 %.3f; budget at 120 Hz: %.3f ms\n",
                    nm > 0 ? gm / nm : 0, n99 > 0 ? g99 / n99 : 0, 8.3 / 4);
    }
    std::printf("== content size, 1080x1920\n");
    for (int rules : {100, 1000, 10000}) {
        const ThemeFigures f = openTheme(rules);
        std::printf(
            "open a theme of %d rules and draw its list: %.1f ms; a move of the finger beside its rows: "
            "%.3f ms\n",
            rules, f.open, f.moveBeside);
    }
    for (int runs : {1000, 10000, 100000})
        std::printf("start to the about popup's picture, its text of %d style runs: %.1f ms\n", runs,
                    startWithRuns(runs));
    {
        std::string question;
        for (int i = 0; i < 2000; ++i)
            question += "a|";
        auto t = Clock::now();
        auto s = ViewFieldInSentence::CorrectionOf(ViewFieldInSentence::Parse(question + "#b"));
        std::printf("correction sentence of a question of 2,000 words: %.1f ms (%d characters)\n", msSince(t),
                    s.ShownLength());
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("peak memory: %.1f MB\n", static_cast<double>(ru.ru_maxrss) / 1024.0);
    return 0;
}
