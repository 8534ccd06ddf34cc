/*
 * Describes the current stage and its display tree, as JSON for programs or as indented lines for
 * reading. Both forms collect the touch boxes once, then descend recursively from the stage and
 * look each node up by its address. They share boxOf() for the bounds and write() for quoting, but
 * differ in reach and precision: JSON keeps hidden nodes and hundredths, while the text form drops
 * hidden subtrees and rounds to whole units.
 */
#include "platform/headless/TreeDump.h"

#include "platform/scene/Loop.h"
#include "platform/scene/TouchTargets.h"
#include "platform/system/Services.h"
#include "platform/text/TextField.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace platform {

namespace {
// Keys stay in the order they are written, so that the document reads stage, clock, services,
// tree, and each node its class and name first.
using Json = nlohmann::ordered_json;

// Texts that are not valid UTF-8 are written with U+FFFD in place of their broken bytes.
std::string write(const Json& j) {
    // The indent of -1 keeps the document on one line, and false leaves non-ASCII characters
    // unescaped. Without the replace handler, dump() would throw on broken UTF-8. A plain string
    // passed in comes back quoted and escaped.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A measure to a hundredth of a unit, whole ones as integers: "1080", "112.5".
Json num(double v) {
    // JSON has no NaN or infinity and the library would write null, so 0 keeps the member a
    // number.
    if (!std::isfinite(v)) return 0;
    double r = std::round(v * 100) / 100;
    // 1080.001 rounds to 1080 and becomes an integer, while 112.504 stays the fraction 112.5. The
    // cast also turns a negative zero into 0, and the bound keeps it within 64 bits.
    if (r == std::trunc(r) && std::abs(r) < 1e15) return static_cast<std::int64_t>(r);
    return r;
}

// The mask drops the top byte, so 0xFF0A0B0C gives "#0A0B0C".
std::string hex(std::uint32_t rgb) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFFu);
    return buf;
}

// The touch box of each control on the stage.
using TouchBoxes = std::unordered_map<const Node*, Rect>;

// The keys are bare addresses that own nothing, so the map is good only while the tree stays
// unchanged; each dump builds its own.
TouchBoxes touchBoxes(Stage& stage) {
    TouchBoxes out;
    for (const auto& c : TouchTargets::list(stage))
        out[c.node.get()] = c.touch;
    return out;
}

// The stage's own extent is its size, whatever its children cover.
Rect boxOf(const Node& n, const Stage& stage) {
    return &n == &stage ? Rect{0, 0, stage.stageWidth(), stage.stageHeight()} : n.getBounds(nullptr);
}

// Builds the node's object and recurses into its children. Hidden nodes are included and marked by
// "visible"; a leaf gets an empty "children" array.
Json node(const Node& n, const Stage& stage, const TouchBoxes& touch) {
    Rect b = boxOf(n, stage);
    Json j = {{"class", n.className()}, {"name", n.name()},       {"x", num(b.x)},
              {"y", num(b.y)},          {"w", num(b.w)},          {"h", num(b.h)},
              {"visible", n.visible()}, {"alpha", num(n.alpha())}};
    // Only nodes listed as touch targets have an entry, so "touch" is absent from the others.
    if (auto t = touch.find(&n); t != touch.end())
        j["touch"] = {{"x", num(t->second.x)},
                      {"y", num(t->second.y)},
                      {"w", num(t->second.w)},
                      {"h", num(t->second.h)}};
    if (const auto* tf = dynamic_cast<const TextField*>(&n)) {
        j["text"] = tf->text();
        j["input"] = tf->type() == FieldType::Input;
        j["focus"] = stage.focus().get() == tf;
        Json runs = Json::array();
        // Each run becomes an array of start, end and colour text.
        for (const auto& [start, end, color] : tf->runs())
            runs.push_back({start, end, hex(color)});
        j["runs"] = std::move(runs);
        // The underlined characters, as [start, end) ranges, where there are any.
        Json underlined = Json::array();
        for (int i = 0; i < tf->length(); ++i) {
            // The underline setting is optional: unset counts as not underlined, just like false.
            if (tf->textFormatAt(i).underline != std::optional<bool>(true)) continue;
            // Extends the last range when it ends exactly at this character. Underlined characters
            // 2, 3, 4 and 7 give [2,5] and [7,8].
            if (!underlined.empty() && underlined.back()[1] == i)
                underlined.back()[1] = i + 1;
            else
                underlined.push_back({i, i + 1});
        }
        if (!underlined.empty()) j["underlined"] = std::move(underlined);
    }
    Json children = Json::array();
    for (const auto& c : n.children())
        children.push_back(node(*c, stage, touch));
    j["children"] = std::move(children);
    return j;
}

// Halves round away from zero, so 112.5 gives 113. llround() has no defined result for NaN or
// infinity, hence the 0.
long long whole(double v) {
    return std::isfinite(v) ? std::llround(v) : 0;
}

// Decides whether a name can stand unquoted: one with a blank would blur where the numbers begin.
// The cast is needed because isalnum() is undefined for negative char values.
bool plainName(const std::string& name) {
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

// Appends one line for the node and then its subtree to the shared string. At depth 1 a control
// may read "  Class#ok 10 20 100 40 touch 0 10 120 60".
void textLine(std::string& out, const Node& n, const Stage& stage, const TouchBoxes& touch, int depth) {
    if (!n.visible()) return;
    Rect b = boxOf(n, stage);
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += n.className();
    if (!n.name().empty()) out.append("#").append(plainName(n.name()) ? n.name() : write(n.name()));
    for (double v : {b.x, b.y, b.w, b.h})
        out.append(" ").append(std::to_string(whole(v)));
    if (const auto* tf = dynamic_cast<const TextField*>(&n)) out.append(" ").append(write(tf->text()));
    if (auto t = touch.find(&n); t != touch.end()) {
        out += " touch";
        for (double v : {t->second.x, t->second.y, t->second.w, t->second.h})
            out.append(" ").append(std::to_string(whole(v)));
    }
    out += "\n";
    for (const auto& c : n.children())
        textLine(out, *c, stage, touch, depth + 1);
}
} // namespace

std::string TreeDump::text(Stage& stage) {
    std::string out;
    // The stage is passed twice: as the node to start from and as the reference by which boxOf()
    // recognises it. A hidden stage gives an empty string.
    textLine(out, stage, stage, touchBoxes(stage), 0);
    return out;
}

std::string TreeDump::json(Stage& stage) {
    const Services& sv = Services::instance();
    // Members are written in the order listed here. "exited" is null while the app runs, which
    // keeps an exit code of 0 distinct from no exit.
    Json doc = {{"stage", {{"w", num(stage.stageWidth())}, {"h", num(stage.stageHeight())}}},
                {"minimum", {{"w", num(stage.minimumSize().w)}, {"h", num(stage.minimumSize().h)}}},
                {"clock_ms", std::llround(Loop::instance().now())},
                {"exited", sv.exitCode() ? Json(*sv.exitCode()) : Json(nullptr)},
                {"volume", num(sv.volume())},
                {"keep_awake", sv.keepAwake()},
                {"opened_urls", sv.openedUrls()},
                {"text_input",
                 {{"open", sv.textInput()},
                  {"auto_capitalize", sv.textInputHints().autoCapitalize},
                  {"auto_correct", sv.textInputHints().autoCorrect},
                  {"suggestions", sv.textInputHints().suggestions}}},
                {"keyboard_inset", num(stage.keyboardInset())},
                {"tree", node(stage, stage, touchBoxes(stage))}};
    return write(doc);
}

} // namespace platform
