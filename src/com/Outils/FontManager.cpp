#include "com/Outils/FontManager.h"

#include <string_view>

using platform::AutoSize;
using platform::FieldType;
using platform::TextField;
using platform::TextFormat;

namespace {

// The phonetic markers: a bracket and a no-break space around the span, both kept in the text.
constexpr std::string_view kOpenMarker = "[\u00a0";
constexpr std::string_view kCloseMarker = "\u00a0]";
constexpr std::string_view kOpenPhono = "<FONT FACE=\"TesaPhon\u00e9tique\">";
constexpr std::string_view kClosePhono = "</FONT>";

// The length in bytes of the UTF-8 character that starts at text[i].
std::size_t charLength(const std::string& text, std::size_t i) {
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

} // namespace

FontManager& FontManager::getInstance() {
    static FontManager instance;
    return instance;
}

TextFormat FontManager::defaultFormat() const {
    TextFormat f{SegoeUI, 18, 0x000000};
    f.bold = false;
    f.italic = false;
    f.align = platform::Align::Left;
    return f;
}

std::shared_ptr<TextField> FontManager::makeField(const std::string& text, double width,
                                                  const TextFormat* format, bool html) {
    auto tf = std::make_shared<TextField>();
    tf->setEmbedFonts(true);
    tf->setMultiline(true);
    tf->setWordWrap(true);
    tf->setAutoSize(AutoSize::Left);
    tf->setDefaultTextFormat(format ? *format : defaultFormat());
    if (html)
        tf->setHtmlText(text);
    else
        tf->setText(text);
    // Layout is always unhinted, so the field measures the same at every scale; the flag is
    // kept for callers that read it.
    tf->setAntiAliasAdvanced(true);
    if (width > -1) {
        tf->setWidth(width);
    } else {
        // Word wrap goes first: measured while still wrapping at the field's first width, the
        // "natural" width would be that of the wrapped text. Unwrapped and sized from the left,
        // the field then is as wide as its longest line.
        tf->setWordWrap(false);
        tf->setWidth(tf->textWidth() + 2 * TextField::kGutter);
    }
    return tf;
}

std::shared_ptr<TextField> FontManager::getTextFieldTF(const std::string& text, double width, double height,
                                                       const TextFormat* format, bool html) {
    auto tf = makeField(text, width, format, html);
    tf->setMouseEnabled(false);
    // The height of the text is that of the field fitted to it, gutters included, so that the
    // last line is never cut.
    tf->setHeight(height > -1 ? height : tf->textHeight() + 2 * TextField::kGutter);
    return tf;
}

std::shared_ptr<TextField> FontManager::getTextFieldInput(const std::string& text, double width,
                                                          double height, const TextFormat* format) {
    auto tf = makeField(text, width, format, true);
    tf->setType(FieldType::Input);
    // Answers are graded letter for letter: the system's keyboard must not capitalise, correct
    // or complete what the learner types.
    tf->setInputHints({.autoCapitalize = false, .autoCorrect = false, .suggestions = false});
    tf->setSelectable(true);
    tf->setMouseEnabled(true);
    tf->setHeight(height > -1 ? height : tf->textHeight() + 5);
    return tf;
}

platform::Size FontManager::MeasureText(const std::string& text, const TextFormat& format, bool html) {
    return TextField::measure(text, format, html);
}

std::string FontManager::FormatTextPhono(const std::string& text) {
    std::string out = text;
    std::size_t search = 0;
    while (true) {
        const std::size_t open = out.find(kOpenMarker, search);
        if (open == std::string::npos) return out;
        // The closing marker is looked for after the whole opening marker, so that the no-break
        // space of "[" + U+00A0 + "]" cannot serve as both.
        const std::size_t spanStart = open + kOpenMarker.size();
        const std::size_t close = out.find(kCloseMarker, spanStart);
        if (close == std::string::npos) return out;
        out.insert(close, kClosePhono);
        out.insert(spanStart, kOpenPhono);
        const std::size_t closeEnd = close + kOpenPhono.size() + kClosePhono.size() + kCloseMarker.size();
        // One character beyond the closing marker: an opening marker right after it stays as it is.
        search = closeEnd < out.size() ? closeEnd + charLength(out, closeEnd) : out.size();
    }
}
