#pragma once

#include "platform/text/TextLayout.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// A text style in which every property is optional: a format changes only the properties it
// sets, and leaves the others as they are. The fields are in the order of the classic
// constructor, so TextFormat{"SegoeUI", 28, 0x335A71} reads as face, size and colour; the
// explicit empty defaults let such a partial list, or TextFormat{.color = 0xFF0000}, leave the
// rest unset without a warning.
struct TextFormat {
    std::optional<std::string> font = std::nullopt;
    std::optional<double> size = std::nullopt;
    std::optional<std::uint32_t> color = std::nullopt;
    std::optional<bool> bold = std::nullopt;
    std::optional<bool> italic = std::nullopt;
    std::optional<bool> underline = std::nullopt;
    std::optional<std::string> url = std::nullopt;
    std::optional<Align> align = std::nullopt;

    bool operator==(const TextFormat&) const = default;

    // Takes over every property that other sets.
    void merge(const TextFormat& other) {
        if (other.font) font = other.font;
        if (other.size) size = other.size;
        if (other.color) color = other.color;
        if (other.bold) bold = other.bold;
        if (other.italic) italic = other.italic;
        if (other.underline) underline = other.underline;
        if (other.url) url = other.url;
        if (other.align) align = other.align;
    }

    // The style of a character after this format is applied to it (alignment belongs to the
    // paragraph, not to the character).
    CharStyle applyTo(CharStyle style) const {
        if (font) style.font = *font;
        if (size) style.size = *size;
        if (color) style.color = *color;
        if (bold) style.bold = *bold;
        if (italic) style.italic = *italic;
        if (underline) style.underline = *underline;
        if (url) style.url = *url;
        return style;
    }

    // A format that sets every property, from a character's style and its paragraph's alignment.
    static TextFormat of(const CharStyle& s, Align a) {
        return {s.font, s.size, s.color, s.bold, s.italic, s.underline, s.url, a};
    }
};

} // namespace platform
