#include "com/Project/Check/Typography.h"

#include "com/Project/Check/XmlWalk.h"
#include "platform/text/Unicode.h"

#include <array>
#include <cctype>
#include <functional>
#include <utility>

namespace {
// Italian words that beginners and keyboards write with the wrong accent, and their spelling.
const std::array<std::pair<const char*, const char*>, 15> kWrongAccents = {{
    {"perchè", "perché"},
    {"poichè", "poiché"},
    {"benchè", "benché"},
    {"finchè", "finché"},
    {"affinchè", "affinché"},
    {"nè", "né"},
    {"pò", "po'"},
    {"quì", "qui"},
    {"quà", "qua"},
    {"sè stesso", "sé stesso"},
    {"sè stessa", "sé stessa"},
    {"trè", "tre"},
    {"fà", "fa"},
    {"stà", "sta"},
    {"sù", "su"},
}};

bool letterAt(const std::string& text, std::size_t i) {
    if (i >= text.size()) return false;
    unsigned char c = static_cast<unsigned char>(text[i]);
    return std::isalpha(c) || c >= 0x80;
}

// The text with its markup tags left out, so that "<b>tu</b> ?" reads "tu ?"; a "<" that opens
// no tag (the groups "<-a|b->" of a kind's syntax) stays.
std::string withoutTags(const std::string& text) {
    std::string out;
    bool inTag = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<' && i + 1 < text.size() &&
            (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/'))
            inTag = true;
        if (!inTag) out += c;
        if (c == '>') inTag = false;
    }
    return out;
}

// The text with its lists of accepted answers "[a¤b]" left out.
std::string withoutLists(const std::string& text) {
    std::string out;
    int depth = 0;
    for (char c : text) {
        if (c == '[') ++depth;
        if (depth == 0) out += c;
        if (c == ']' && depth > 0) --depth;
    }
    return out;
}

// Every text inside an element, with the element that holds it, however deep its elements nest:
// walked in a loop, so that a file of many nested elements cannot use up the stack.
void eachText(const pugi::xml_node& element,
              const std::function<void(const std::string&, const pugi::xml_node&)>& fn) {
    XmlWalk::Inside(element, [&fn](const pugi::xml_node& n) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) fn(n.value(), n.parent());
        return n.type() == pugi::node_element;
    });
}
} // namespace

std::string Typography::WrongAccent(const std::string& text) {
    const std::string lower = platform::Unicode::toLower(text);
    for (const auto& [wrong, right] : kWrongAccents) {
        const std::string w = wrong;
        for (std::size_t at = lower.find(w); at != std::string::npos; at = lower.find(w, at + 1)) {
            // A whole word: no letter before or after it.
            if (at > 0 && letterAt(lower, at - 1)) continue;
            if (letterAt(lower, at + w.size())) continue;
            return w + " (" + right + ")";
        }
    }
    return {};
}

void Typography::CheckText(const std::string& raw, Kind kind, const pugi::xml_node& at, CheckReport& report) {
    const std::string text = withoutTags(raw);
    if (text.find("  ") != std::string::npos) report.warning(at, "a double space");
    if (kind.french) {
        for (std::size_t i = 1; i < text.size(); ++i) {
            const char c = text[i];
            if ((c == ':' || c == ';' || c == '!' || c == '?') && text[i - 1] == ' ') {
                report.warning(at, std::string("a plain space before '") + c +
                                       "'; French puts a no-break space (U+00A0)");
                break;
            }
        }
    }
    if (!kind.accents) return;
    if (std::string w = WrongAccent(text); !w.empty()) report.warning(at, "a wrong accent: " + w);
}

void Typography::CheckElement(const pugi::xml_node& element, Kind kind, CheckReport& report) {
    eachText(element,
             [&](const std::string& text, const pugi::xml_node& at) { CheckText(text, kind, at, report); });
}

void Typography::CheckApostrophes(const pugi::xml_node& root, CheckReport& report) {
    static const std::string kCurly = "\u2019";
    int straight = 0, curly = 0;
    pugi::xml_node firstStraight, firstCurly;
    for (pugi::xml_node q : root.children("question"))
        eachText(q, [&](const std::string& raw, const pugi::xml_node& at) {
            const std::string text = withoutLists(withoutTags(raw));
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\'') {
                    if (!straight++) firstStraight = at;
                } else if (text.compare(i, kCurly.size(), kCurly) == 0) {
                    if (!curly++) firstCurly = at;
                }
            }
        });
    if (straight && curly)
        report.warning(straight >= curly ? firstCurly : firstStraight,
                       "straight (') and curly (\u2019) apostrophes mixed in one file: " +
                           std::to_string(straight) + " straight, " + std::to_string(curly) + " curly");
}
