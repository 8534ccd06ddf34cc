#pragma once

#include "com/Outils/FontManager.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <cstdint>

// The look that every exercise kind shares: its texts, the green of the answers a correction
// shows, the red of what the learner got wrong.
namespace ExerciseStyle {

inline constexpr std::uint32_t kTextColor = 0x335A71;
inline constexpr std::uint32_t kCorrectionGreen = 0x94C11A;
inline constexpr std::uint32_t kWrongRed = 0xFF0000;
inline constexpr double kTextSize = 28;

// The exercise text style, in another colour if asked.
inline platform::TextFormat Text(std::uint32_t color = kTextColor) {
    return platform::TextFormat{FontManager::SegoeUI, kTextSize, color};
}

// A format that changes only the colour of the characters it is applied to.
inline platform::TextFormat Colour(std::uint32_t color) {
    platform::TextFormat f;
    f.color = color;
    return f;
}

// The room to leave between two word fields of a sentence, in their own units, so that they read
// as words of one text: a space of the exercise text less the margins of the two fields around it.
inline double WordSpace() {
    return platform::TextField::measure(" ", Text(), false).w - 4 * platform::TextField::kGutter;
}

} // namespace ExerciseStyle
