#pragma once

#include "platform/scene/Geom.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class Align { Left, Center, Right, Justify };

// The resolved style of one character.
struct CharStyle {
    std::string font = "SegoeUI";
    double size = 18; // pixels (em size)
    std::uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string url; // a link target, empty when none
    bool operator==(const CharStyle&) const = default;
};

// Text as code points with one style per code point. A U+2028 (line separator) or '\n' is a
// forced line break.
struct RichText {
    std::u32string text;
    std::vector<CharStyle> styles;

    // A style list shorter than the text would leave characters without a style: they take the
    // last style given (or the default one). A style past the last character is kept: it is the
    // style of an empty text and of what would be typed at the end.
    void giveEveryCharacterAStyle() {
        if (styles.size() < text.size())
            styles.resize(text.size(), styles.empty() ? CharStyle{} : styles.back());
    }
};

// A laid-out paragraph block, as a text engine measures and draws it. Coordinates are the
// layout's own, its origin at the top-left of the first line.
class TextLayout {
  public:
    virtual ~TextLayout() = default;
    virtual void setContent(const RichText& text, Align align) = 0;
    // The width lines are aligned within; with wrap, also the width they break at. A width
    // below 0 means unlimited (no wrapping, left alignment).
    virtual void setBox(double width, bool wrap) = 0;
    // Width of the longest line and height of all lines.
    virtual double textWidth() const = 0;
    virtual double textHeight() const = 0;
    virtual int lineCount() const = 0;
    virtual int lineOfChar(std::size_t index) const = 0;
    // The box of one character; an empty rectangle for an index past the end.
    virtual Rect charBounds(std::size_t index) const = 0;
    // The index of the character boundary nearest to a point (for placing a caret).
    virtual std::size_t indexAtPoint(Point p) const = 0;
    // The caret before the character at index (index == length: after the last one).
    virtual Rect caretRect(std::size_t index) const = 0;
};

} // namespace platform
