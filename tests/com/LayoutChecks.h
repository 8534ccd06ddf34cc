#pragma once

#include "platform/scene/Node.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"

#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// What the learner reads or presses in an exercise: a text (a word, an answer box, a list's
// choice, a tile's word), a pressable node, or a drop area.
inline bool isWordOrControl(const platform::Node& n) {
    return dynamic_cast<const platform::TextField*>(&n) || n.buttonMode() ||
           n.className() == "ViewAreaInsertInCorrect";
}

// A word of a wrapping text cut between two lines: two of its characters, with no space or break
// between them, on different lines. Empty when every word stands on one line.
inline std::string brokenWord(const platform::TextField& tf) {
    const std::u32string text = platform::Unicode::toU32(tf.text());
    for (std::size_t i = 1; i < text.size(); ++i) {
        auto apart = [](char32_t c) { return c == U' ' || c == U'\n' || c == U'\u2028'; };
        if (apart(text[i]) || apart(text[i - 1])) continue;
        if (tf.getLineIndexOfChar(static_cast<int>(i)) != tf.getLineIndexOfChar(static_cast<int>(i - 1)))
            return std::string("\"")
                .append(tf.text())
                .append("\" broken at character ")
                .append(std::to_string(i));
    }
    return {};
}

// The first word or control of the view whose right edge passes the available width, or the first
// text that breaks a word, described; empty when everything stands inside it, whole. The view lays
// out from its own left edge, so its available width ends that far to the right of it.
inline std::string pastTheRightEdgeOrBroken(const platform::Node& view, double available) {
    const double edge = view.localToGlobal({available, 0}).x;
    std::vector<const platform::Node*> stack{&view};
    while (!stack.empty()) {
        const platform::Node* n = stack.back();
        stack.pop_back();
        if (!n->visible()) continue;
        if (const auto* tf = dynamic_cast<const platform::TextField*>(n); tf && tf->wordWrap())
            if (std::string broken = brokenWord(*tf); !broken.empty()) return tf->name() + " " + broken;
        if (n != &view && isWordOrControl(*n)) {
            const platform::Rect r = n->getBounds(nullptr);
            // Half a pixel for the rounding of the positions.
            if (r.w > 0 && r.x + r.w > edge + 0.5) {
                std::ostringstream out;
                out << n->className() << " " << n->name();
                if (const auto* tf = dynamic_cast<const platform::TextField*>(n))
                    out << " \"" << tf->text() << "\"";
                out << " ends at " << r.x + r.w << " past " << edge;
                return out.str();
            }
        }
        for (const auto& c : n->children())
            stack.push_back(c.get());
    }
    return {};
}

} // namespace testing_support
