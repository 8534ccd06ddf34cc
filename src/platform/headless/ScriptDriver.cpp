/*
 * Turns script text into checked commands and plays them against the stage of a running app.
 * play() takes a stream line by line through parse() and hands each resulting command to run(),
 * either at once or after the whole script has been read. parse() checks counts, ranges and key
 * names, and run() relies on that: it indexes the numbers and looks up keys without testing again.
 * A bad line is told from a blank one only through error_, which parse() clears at its start and
 * play() reads right after it.
 */
#include "platform/headless/ScriptDriver.h"

#include "platform/drawing/Backend.h"
#include "platform/headless/TreeDump.h"
#include "platform/system/Numbers.h"
#include "platform/system/Services.h"
#include "platform/text/TextField.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

namespace platform {

namespace {
// The phone's keys (back, home-button, menu, search) and the keyboard's.
const std::map<std::string, Key> kKeys = {
    {"back", Key::Back},         {"home-button", Key::Home}, {"menu", Key::Menu},
    {"search", Key::Search},     {"enter", Key::Enter},      {"backspace", Key::Backspace},
    {"escape", Key::Escape},     {"home", Key::LineStart},   {"end", Key::LineEnd},
    {"left", Key::Left},         {"right", Key::Right},      {"tab", Key::Tab},
    {"shift-tab", Key::BackTab}, {"space", Key::Space},
};

// How many numbers each numeric command takes (min, max).
const std::map<std::string, std::pair<int, int>> kNumeric = {
    {"wait", {1, 1}}, {"down", {2, 2}},   {"move", {2, 2}},  {"up", {2, 2}},       {"tap", {2, 2}},
    {"drag", {5, 5}}, {"resize", {2, 2}}, {"wheel", {3, 3}}, {"keyboard", {1, 1}}, {"pixel-ratio", {1, 1}},
};

// An empty or all-blank string gives an empty one; without the early return, substr() would throw
// on a start of npos.
std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The largest side of a stage a script may ask for, as for a window.
constexpr double kMaxStageSide = 16384;

// A finite number no larger than any stage or duration a script could mean (ten million).
bool parseNumber(const std::string& word, double& v) {
    // The bound also keeps later casts to int in range, such as the K of tap-name: ten million
    // fits a 32-bit int.
    return Numbers::parseDouble(word, v) && std::isfinite(v) && std::abs(v) <= 1e7;
}

// Climbs from the node to the root, so a single hidden ancestor makes the node count as hidden.
bool effectivelyVisible(const Node& n) {
    for (const Node* p = &n; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

// Visits a parent before its children, and children in their stored order. A hidden node ends the
// descent, so nothing below it reaches fn. The K of tap-name counts in this order.
void walk(const NodePtr& n, const std::function<void(const NodePtr&)>& fn) {
    if (!n->visible()) return;
    fn(n);
    for (const auto& c : n->children())
        walk(c, fn);
}
} // namespace

// Only references are kept, so the runtime and both streams must outlive the driver.
ScriptDriver::ScriptDriver(Runtime& runtime, std::ostream& out, std::ostream& err)
    : rt_(runtime), out_(out), err_(err) {}

// Defined here because the header only declares PictureWriter, and unique_ptr needs the complete
// type to delete it.
ScriptDriver::~ScriptDriver() = default;

// Has three outcomes: a command, nothing with an empty error_ for a line to skip, and nothing with
// error_ set for a bad line.
std::optional<ScriptDriver::Command> ScriptDriver::parse(const std::string& raw, int lineNo) {
    error_.clear();
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') return std::nullopt;
    Command c;
    c.line = lineNo;
    // Without a blank, sp is npos: the whole line becomes the verb and rest stays empty. "tap  10
    // 20" gives the verb "tap" and the rest "10 20".
    std::size_t sp = line.find_first_of(" \t");
    c.verb = line.substr(0, sp);
    std::string rest = sp == std::string::npos ? "" : trim(line.substr(sp));
    // Returns nullopt so that a check can record its message and leave parse() in one statement.
    auto bad = [&](const std::string& why) {
        error_ = "script line " + std::to_string(lineNo) + ": " + why + ": " + line;
        return std::nullopt;
    };
    if (auto it = kNumeric.find(c.verb); it != kNumeric.end()) {
        std::istringstream words(rest);
        std::string w;
        while (words >> w) {
            double v;
            if (!parseNumber(w, v)) return bad("not a number '" + w + "'");
            c.numbers.push_back(v);
        }
        int n = static_cast<int>(c.numbers.size());
        if (n < it->second.first || n > it->second.second) return bad("wrong number of arguments");
        // In both commands the duration is the last number, and the count check above ensures that
        // there is one.
        if ((c.verb == "wait" || c.verb == "drag") && c.numbers.back() < 0) return bad("negative duration");
        // A stage as large as a window can be; no larger, so that its pixels can be counted.
        if (c.verb == "resize" && (c.numbers[0] < 1 || c.numbers[1] < 1 || c.numbers[0] > kMaxStageSide ||
                                   c.numbers[1] > kMaxStageSide))
            return bad("size must be from 1 to " + std::to_string(static_cast<int>(kMaxStageSide)));
        if (c.verb == "keyboard" && c.numbers[0] < 0) return bad("negative keyboard height");
        // The message spells the limits out as text, so it has to be changed together with Stage's
        // constants.
        if (c.verb == "pixel-ratio" &&
            !(c.numbers[0] >= Stage::kMinPixelRatio && c.numbers[0] <= Stage::kMaxPixelRatio))
            return bad("pixel ratio must be from 0.5 to 8");
        return c;
    }
    if (c.verb == "type" || c.verb == "paste") {
        // Everything after the verb and the one blank that follows it, spaces included.
        const std::size_t after = raw.find_first_not_of(" \t") + c.verb.size();
        // Cuts from raw, since trimming would lose blanks that belong to the text: "type  hi " has
        // after = 4 and yields " hi ". A bare "type" has after equal to the size and yields an
        // empty text.
        c.text = after < raw.size() ? raw.substr(after + 1) : "";
        // getline() leaves the carriage return of a CRLF script on the line, and it would be typed
        // too. Trailing spaces stay.
        while (!c.text.empty() && (c.text.back() == '\r' || c.text.back() == '\n'))
            c.text.pop_back();
        if (c.text.empty()) return bad("nothing to type");
        return c;
    }
    if (c.verb == "key") {
        // run() fetches the key with at(), which throws on an unknown name, so the name has to be
        // refused here.
        if (!kKeys.count(rest)) return bad("unknown key '" + rest + "'");
        c.text = rest;
        return c;
    }
    if (c.verb == "deactivate" || c.verb == "activate") {
        if (!rest.empty()) return bad("takes no argument");
        return c;
    }
    if (c.verb == "tap-name") {
        std::istringstream words(rest);
        std::string name, k, extra;
        // A third word lands in extra and is refused, so a name containing blanks cannot be given.
        // Without a K the first match is meant.
        words >> name >> k >> extra;
        if (name.empty() || !extra.empty()) return bad("expects NAME [K]");
        double kv = 1;
        // parseNumber() comes first so that the cast sees a value within int's range. 2.5 casts to
        // 2, differs and is refused.
        if (!k.empty() && (!parseNumber(k, kv) || kv < 1 || kv != static_cast<int>(kv)))
            return bad("K must be a whole number from 1");
        c.text = name;
        c.numbers.push_back(kv);
        return c;
    }
    if (c.verb == "tap-text" || c.verb == "expect-text" || c.verb == "expect-no-text" || c.verb == "shot" ||
        c.verb == "dump") {
        // rest is trimmed, so a text or file name may contain blanks inside but not at its ends.
        if (rest.empty()) return bad("missing argument");
        c.text = rest;
        return c;
    }
    return bad("unknown command '" + c.verb + "'");
}

// Returns false so that callers can report and give up in one return statement.
bool ScriptDriver::fail(const Command& c, const std::string& message) {
    err_ << "script line " << c.line << ": " << message << std::endl;
    return false;
}

// Presses and releases at the middle of the node's box: x 10 and width 100 give 60. The stage
// receives only the position, not the node. A null node means that the search found nothing.
bool ScriptDriver::tapAt(const NodePtr& node, const Command& c, const std::string& what) {
    if (!node) return fail(c, "no visible " + what);
    Rect b = node->getBounds(nullptr);
    double x = b.x + b.w / 2, y = b.y + b.h / 2;
    rt_.stage().pointerDown(x, y);
    rt_.stage().pointerUp(x, y);
    return true;
}

bool ScriptDriver::run(const Command& c) {
    Stage& stage = rt_.stage();
    // Handled ahead of the exit check, so that a script can still record the final state,
    // including the exit code.
    if (c.verb == "dump") {
        // endl flushes, so a program reading the output gets its answer before the next command is
        // read.
        if (c.text == "-") {
            out_ << TreeDump::json(stage) << std::endl;
            return true;
        }
        // A file named *.txt gets the indented text form of the tree, which ends with its last line.
        bool asText = c.text.size() > 4 && c.text.compare(c.text.size() - 4, 4, ".txt") == 0;
        std::ofstream f(c.text);
        f << (asText ? TreeDump::text(stage) : TreeDump::json(stage) + "\n");
        if (!f) return fail(c, "cannot write " + c.text);
        return true;
    }
    // Once the app has left, it takes no more input.
    if (Services::instance().exitCode()) return true;
    const auto& n = c.numbers;
    if (c.verb == "wait") {
        rt_.wait(n[0]);
    } else if (c.verb == "down") {
        stage.pointerDown(n[0], n[1]);
    } else if (c.verb == "move") {
        stage.pointerMove(n[0], n[1]);
    } else if (c.verb == "up") {
        stage.pointerUp(n[0], n[1]);
    } else if (c.verb == "wheel") {
        stage.wheel(n[0], n[1], n[2]);
    } else if (c.verb == "tap") {
        // No frame runs between press and release, unlike in a drag.
        stage.pointerDown(n[0], n[1]);
        stage.pointerUp(n[0], n[1]);
    } else if (c.verb == "drag") {
        stage.pointerDown(n[0], n[1]);
        // Rounds the duration to the nearest count of frames, at least one: 2.6 frames become 3,
        // and a duration of 0 still makes one move, straight to the end point.
        int frames = std::max(1, static_cast<int>(n[4] / Runtime::kFrameMs + 0.5));
        // Each step runs a frame, then moves the pointer in proportion: from 0 to 100 in 4 frames
        // it goes to 25, 50, 75 and 100. The app may exit during a frame, which stops the moves
        // and also leaves out the release.
        for (int i = 1; i <= frames && !Services::instance().exitCode(); ++i) {
            rt_.frame();
            double f = static_cast<double>(i) / frames;
            stage.pointerMove(n[0] + (n[2] - n[0]) * f, n[1] + (n[3] - n[1]) * f);
        }
        if (!Services::instance().exitCode()) stage.pointerUp(n[2], n[3]);
    } else if (c.verb == "type") {
        stage.textInput(c.text);
    } else if (c.verb == "paste") {
        stage.paste(c.text);
    } else if (c.verb == "key") {
        stage.keyDown(kKeys.at(c.text));
    } else if (c.verb == "resize") {
        stage.setSize(n[0], n[1]);
    } else if (c.verb == "keyboard") {
        stage.setKeyboardInset(n[0]);
    } else if (c.verb == "pixel-ratio") {
        stage.setPixelRatio(n[0]);
    } else if (c.verb == "deactivate") {
        stage.deactivate();
    } else if (c.verb == "activate") {
        stage.activate();
    } else if (c.verb == "tap-name") {
        // K counts from 1, so K = 2 takes found[1]. With too few matches tapAt() gets a null node
        // and reports the name and number.
        auto found = findByName(stage, c.text);
        auto k = static_cast<std::size_t>(n[0]);
        return tapAt(found.size() >= k ? found[k - 1] : nullptr, c,
                     "node named '" + c.text + "' number " + std::to_string(k));
    } else if (c.verb == "tap-text") {
        // When several fields contain the text, the first in walk order is tapped.
        auto found = findByText(stage, c.text);
        return tapAt(found.empty() ? nullptr : found.front(), c, "text field showing '" + c.text + "'");
    } else if (c.verb == "shot") {
        if (!renderer_) renderer_ = backend::makePictureWriter();
        if (!renderer_->writePng(stage, c.text)) return fail(c, "cannot write " + c.text);
    } else if (c.verb == "expect-text") {
        // A field matches when it contains the text, so "10" is also satisfied by a field showing
        // "100"; expect-no-text fails on the same field.
        if (findByText(stage, c.text).empty())
            return fail(c, "expected a visible text showing '" + c.text + "'");
    } else if (c.verb == "expect-no-text") {
        if (!findByText(stage, c.text).empty())
            return fail(c, "unexpected visible text showing '" + c.text + "'");
    }
    return true;
}

// With readAllFirst, commands wait in pending until the last line has parsed; otherwise those
// before a bad line have already run when BadScript is returned.
ScriptDriver::Status ScriptDriver::play(std::istream& in, bool readAllFirst) {
    std::vector<Command> pending;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so that reported numbers match the script.
        ++lineNo;
        auto c = parse(line, lineNo);
        if (!error_.empty()) {
            err_ << error_ << std::endl;
            return BadScript;
        }
        if (!c) continue;
        if (readAllFirst)
            pending.push_back(*c);
        else if (!run(*c))
            return Failed;
    }
    // Empty when commands ran as they arrived.
    for (const auto& c : pending)
        if (!run(c)) return Failed;
    return Ok;
}

ScriptDriver::Status ScriptDriver::runFile(std::istream& in) {
    return play(in, true);
}

ScriptDriver::Status ScriptDriver::runStream(std::istream& in) {
    return play(in, false);
}

std::vector<NodePtr> ScriptDriver::findByName(Stage& stage, const std::string& name) {
    std::vector<NodePtr> found;
    // shared_from_this() requires the stage to be held by a shared_ptr already and throws
    // otherwise. The stage itself is among the nodes compared.
    walk(stage.shared_from_this(), [&](const NodePtr& n) {
        if (n->name() == name && effectivelyVisible(*n)) found.push_back(n);
    });
    return found;
}

// Compares bytes, so case matters. An empty text would match each visible field; parse() refuses
// one.
std::vector<NodePtr> ScriptDriver::findByText(Stage& stage, const std::string& text) {
    std::vector<NodePtr> found;
    walk(stage.shared_from_this(), [&](const NodePtr& n) {
        if (auto* tf = dynamic_cast<TextField*>(n.get()))
            if (tf->text().find(text) != std::string::npos) found.push_back(n);
    });
    return found;
}

} // namespace platform
