#pragma once

// The byte program of the text field target: an operation byte, then its operands (Bytes reads
// them), again and again to the end of the input. The seed maker writes programs in it too.

#include <cstdint>

namespace fuzz {

enum class FieldOp : std::uint8_t {
    Type, // text: typed by the learner, any bytes
    Left, // keys
    Right,
    Home,
    End,
    Backspace,
    Delete,
    Enter,
    Caret,       // int32: the caret put there
    Range,       // int32 begin, int32 end: a colour given to the characters [begin, end)
    MaxChars,    // int32
    SetText,     // text: set by the program as plain text
    SetHtmlText, // text: set by the program as HTML
    Paste,       // text
    Width,       // int32: the width of the box in tenths of a unit
    Multiline,   // toggles
    WordWrap,    // toggles
    AutoSize,    // byte: the mode
    Tap,         // int32 x, int32 y: a press and a lift there, in tenths of a stage unit
    Focus,       // byte: odd gives the field the focus, even takes it away
    Count
};

} // namespace fuzz
