#include "platform/TreeDump.h"

#include "platform/Loop.h"
#include "platform/Services.h"
#include "platform/TextField.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {
std::string num(double v) {
    if (std::isnan(v) || std::isinf(v)) return "0";
    char buf[64];
    double r = std::round(v * 100) / 100;
    if (r == 0) r = 0; // no "-0"
    std::snprintf(buf, sizeof buf, "%.2f", r);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string hex(std::uint32_t rgb) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFFu);
    return buf;
}

void node(std::string& out, const Node& n, const Stage& stage) {
    // The stage's own extent is its size, whatever its children cover.
    Rect b = &n == &stage ? Rect{0, 0, stage.stageWidth(), stage.stageHeight()} : n.getBounds(nullptr);
    out += "{\"class\":\"" + TreeDump::escape(n.className()) + "\",\"name\":\"" + TreeDump::escape(n.name()) +
           "\",\"x\":" + num(b.x) + ",\"y\":" + num(b.y) + ",\"w\":" + num(b.w) + ",\"h\":" + num(b.h) +
           ",\"visible\":" + (n.visible() ? "true" : "false") + ",\"alpha\":" + num(n.alpha());
    if (const auto* tf = dynamic_cast<const TextField*>(&n)) {
        out += ",\"text\":\"" + TreeDump::escape(tf->text()) +
               "\",\"input\":" + (tf->type() == FieldType::Input ? "true" : "false") +
               ",\"focus\":" + (stage.focus().get() == tf ? "true" : "false") + ",\"runs\":[";
        bool first = true;
        for (const auto& [start, end, color] : tf->runs()) {
            if (!first) out += ",";
            first = false;
            out += "[" + std::to_string(start) + "," + std::to_string(end) + ",\"" + hex(color) + "\"]";
        }
        out += "]";
    }
    out += ",\"children\":[";
    bool first = true;
    for (const auto& c : n.children()) {
        if (!first) out += ",";
        first = false;
        node(out, *c, stage);
    }
    out += "]}";
}
long long whole(double v) {
    return std::isfinite(v) ? std::llround(v) : 0;
}

bool plainName(const std::string& name) {
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

void textLine(std::string& out, const Node& n, const Stage& stage, int depth) {
    if (!n.visible()) return;
    Rect b = &n == &stage ? Rect{0, 0, stage.stageWidth(), stage.stageHeight()} : n.getBounds(nullptr);
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += n.className();
    if (!n.name().empty())
        out += "#" + (plainName(n.name()) ? n.name() : "\"" + TreeDump::escape(n.name()) + "\"");
    for (double v : {b.x, b.y, b.w, b.h})
        out += " " + std::to_string(whole(v));
    if (const auto* tf = dynamic_cast<const TextField*>(&n)) out += " \"" + TreeDump::escape(tf->text()) + "\"";
    out += "\n";
    for (const auto& c : n.children())
        textLine(out, *c, stage, depth + 1);
}
} // namespace

std::string TreeDump::text(Stage& stage) {
    std::string out;
    textLine(out, stage, stage, 0);
    return out;
}

std::string TreeDump::escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string TreeDump::json(Stage& stage) {
    const Services& sv = Services::instance();
    std::string out = "{\"stage\":{\"w\":" + num(stage.stageWidth()) + ",\"h\":" + num(stage.stageHeight()) +
                      "},\"clock_ms\":" + std::to_string(std::llround(Loop::instance().now())) +
                      ",\"exited\":" + (sv.exitCode() ? std::to_string(*sv.exitCode()) : "null") +
                      ",\"volume\":" + num(sv.volume()) +
                      ",\"keep_awake\":" + (sv.keepAwake() ? "true" : "false") + ",\"opened_urls\":[";
    for (std::size_t i = 0; i < sv.openedUrls().size(); ++i) {
        if (i) out += ",";
        out += "\"" + escape(sv.openedUrls()[i]) + "\"";
    }
    out += "],\"tree\":";
    node(out, stage, stage);
    out += "}";
    return out;
}

} // namespace platform
