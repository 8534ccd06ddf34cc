#include "platform/web/WebHost.h"

#include "platform/headless/ScriptDriver.h"
#include "platform/headless/TreeDump.h"
#include "platform/scene/Loop.h"
#include "platform/system/Services.h"
#include "platform/system/Trace.h"
#include "platform/web/CanvasKitBridge.h"
#include "platform/web/CanvasKitCanvas.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

extern "C" {
// The page's side of the host (bridge.js).
void gk_listen(int testMode);
void gk_go_back();
}

namespace platform {

namespace {
struct Host {
    Runtime* runtime = nullptr;
    bool test = false;
    double ratio = 1;
    int surfaceW = 0, surfaceH = 0;
    bool fresh = true;
    int cursor = -1;
    bool stopped = false;
    // The test page asked for its frames to be measured ("?measure").
    bool measuring = false;
    std::unique_ptr<ScriptDriver> driver;
    std::ostringstream out, err;
};

Host& host() {
    static Host h;
    return h;
}

class WebServices : public Services::Backend {
  public:
    void keepAwake(bool) override {}
    void openUrl(const std::string& url) override { gk_open_url(url.c_str()); }
    void textInput(bool on, const TextInputHints&) override { gk_text_input(on ? 1 : 0); }
    void exitApp(int) override {
        // A page cannot close itself: the app stops and the browser goes back to where it came
        // from.
        host().stopped = true;
        emscripten_cancel_main_loop();
        gk_go_back();
    }
};

WebServices& services() {
    static WebServices s;
    return s;
}

// The stage follows the page's size, in device pixels (the test pages set their own size).
void fitStageToPage() {
    Host& h = host();
    double v[4] = {0, 0, 1, 0};
    gk_viewport(v);
    // The finger's CSS pixels become the stage's device pixels, on the test page too.
    h.ratio = v[2] > 0 ? v[2] : 1;
    // The test pages say their own size and ratio, with the script driver's commands.
    if (h.test) return;
    h.runtime->stage().setPixelRatio(h.ratio);
    const double w = std::max(1.0, std::round(v[0] * h.ratio)),
                 hh = std::max(1.0, std::round(v[1] * h.ratio));
    Stage& stage = h.runtime->stage();
    if (w != stage.stageWidth() || hh != stage.stageHeight()) stage.setSize(w, hh);
    stage.setKeyboardInset(v[3] * h.ratio);
}

int countNodes(const Node& n) {
    int count = 1;
    for (const auto& c : n.children())
        count += countNodes(*c);
    return count;
}

void draw() {
    Host& h = host();
    Stage& stage = h.runtime->stage();
    const int w = static_cast<int>(stage.stageWidth()), hh = static_cast<int>(stage.stageHeight());
    if (w != h.surfaceW || hh != h.surfaceH) {
        if (!gk_surface_make(w, hh)) return;
        h.surfaceW = w;
        h.surfaceH = hh;
        h.fresh = true;
    }
    if (!stage.dirty() && !h.fresh) return;
    const double started = emscripten_get_now();
    // The page's canvas keeps no picture between frames: every frame is drawn whole.
    stage.takeDamage();
    stage.takeShifts();
    CanvasKitCanvas canvas(w, hh);
    gk_clear(0xFFFFFF);
    stage.renderAll(canvas);
    gk_surface_flush();
    gk_frame_shown(emscripten_get_now() - started, h.measuring ? countNodes(stage) : 0);
    h.fresh = false;
    const int wanted = stage.textCursor() ? 2 : stage.handCursor() ? 1 : 0;
    if (wanted != h.cursor) {
        h.cursor = wanted;
        gk_cursor(wanted);
    }
}

void frame() {
    Host& h = host();
    if (h.stopped) return;
    fitStageToPage();
    h.runtime->turn();
    draw();
}
} // namespace

void WebHost::start(Runtime& runtime, bool testMode, bool measure) {
    Host& h = host();
    h.measuring = measure;
    h.runtime = &runtime;
    h.test = testMode;
    Services::instance().setBackend(&services());
    gk_listen(testMode ? 1 : 0);
    if (testMode) {
        fitStageToPage();
        h.driver = std::make_unique<ScriptDriver>(runtime, h.out, h.err);
        draw();
        return;
    }
    fitStageToPage();
    emscripten_set_main_loop(frame, 0, 0);
}

} // namespace platform

using platform::host;

namespace {
// A text handed to the page, which frees it.
char* handedOut(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
} // namespace

// --- the page's calls (bridge.js) ---
extern "C" {

// kind: 0 down, 1 move, 2 up, 3 cancel; in CSS pixels of the page.
EMSCRIPTEN_KEEPALIVE void web_pointer(int kind, double x, double y) {
    auto& h = host();
    if (!h.runtime || h.stopped) return;
    platform::Stage& s = h.runtime->stage();
    x *= h.ratio;
    y *= h.ratio;
    if (kind == 0) s.pointerDown(x, y);
    if (kind == 1) s.pointerMove(x, y);
    if (kind == 2) s.pointerUp(x, y);
    if (kind == 3) s.cancelPointer();
}

EMSCRIPTEN_KEEPALIVE void web_wheel(double x, double y, double steps) {
    auto& h = host();
    if (h.runtime && !h.stopped) h.runtime->stage().wheel(x * h.ratio, y * h.ratio, steps);
}

// The keys the page passes on, by their names in the page, as the stage's keys.
EMSCRIPTEN_KEEPALIVE void web_key(const char* name) {
    using platform::Key;
    static const std::map<std::string, Key> kKeys = {
        {"Back", Key::Back},        {"Escape", Key::Escape},  {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},    {"Enter", Key::Enter},    {"Home", Key::LineStart},
        {"End", Key::LineEnd},      {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down}, {"Tab", Key::Tab},
        {"ShiftTab", Key::BackTab}, {"Space", Key::Space},
    };
    auto& h = host();
    if (!h.runtime || h.stopped || !name) return;
    auto it = kKeys.find(name);
    if (it != kKeys.end()) h.runtime->stage().keyDown(it->second);
}

EMSCRIPTEN_KEEPALIVE void web_text(const char* utf8) {
    auto& h = host();
    if (h.runtime && !h.stopped && utf8) h.runtime->stage().textInput(utf8);
}

EMSCRIPTEN_KEEPALIVE void web_visible(int visible) {
    auto& h = host();
    if (!h.runtime || h.stopped) return;
    if (visible)
        h.runtime->stage().activate();
    else
        h.runtime->stage().deactivate();
}

// The app's state as the headless dump gives it (for the tests of a live page), as one text the
// caller frees.
EMSCRIPTEN_KEEPALIVE char* web_dump() {
    auto& h = host();
    return handedOut(h.runtime ? platform::TreeDump::json(h.runtime->stage()) : std::string("{}"));
}

// Test mode: runs script commands on the virtual clock and draws the result; the output of
// every "dump -" and the errors, as one text the caller frees.
EMSCRIPTEN_KEEPALIVE char* web_script(const char* text) {
    auto& h = host();
    std::string result;
    if (h.driver && text) {
        std::istringstream in(text);
        std::string line;
        int n = 0;
        bool ok = true;
        while (ok && std::getline(in, line)) {
            auto c = h.driver->parse(line, ++n);
            if (!h.driver->error().empty()) {
                h.err << h.driver->error() << "\n";
                break;
            }
            if (c) ok = h.driver->run(*c);
            // Each command's picture, for the screenshots taken by the page's tests.
            platform::draw();
        }
        result = h.out.str();
        if (!h.err.str().empty()) result += "\n#error " + h.err.str();
        h.out.str({});
        h.err.str({});
    }
    return handedOut(result);
}
}
