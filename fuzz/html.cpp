// The bytes as a text of the app's HTML subset (titles, instructions, questions, interface texts),
// read the three ways the fields read text: as HTML with styles, as the characters it shows, and
// as plain text.

#include "FuzzSupport.h"

#include "platform/text/HtmlText.h"
#include "platform/text/Unicode.h"

#include <cmath>
#include <vector>

namespace {

bool scalarValue(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// What every reading gives a layout: one style a character, characters that UTF-8 can carry,
// sizes a font can have.
void checkRich(const platform::RichText& r, const char* how) {
    fuzz::check(r.styles.size() == r.text.size(), how, "gives a style count other than its length");
    for (char32_t c : r.text)
        fuzz::check(scalarValue(c), how, "gives a character that is no Unicode scalar value");
    for (const auto& s : r.styles)
        fuzz::check(s.size >= 1 && !std::isnan(s.size), how, "gives a size below 1 or no number");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietTrace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::textOf(data, size);
    const platform::CharStyle base{};

    const platform::RichText html = platform::HtmlText::parse(text, base);
    checkRich(html, "parse");
    const std::string shown = platform::HtmlText::shownText(text);
    fuzz::check(platform::Unicode::toU32(shown) == html.text, "shownText differs from the parsed text");

    const platform::RichText plain = platform::HtmlText::plain(text, base);
    checkRich(plain, "plain");
    for (char32_t c : plain.text)
        fuzz::check(c != U'\r' && c != U'\n', "plain keeps a line end");
    for (const auto& s : plain.styles)
        fuzz::check(s == base, "plain changes the style");
    fuzz::check(plain.text.size() <= platform::Unicode::length(text), "plain adds characters");

    // Counts before every byte, and past the end, never go down and end at the whole text.
    std::vector<std::size_t> offsets(text.size() + 2);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        offsets[i] = i;
    const std::vector<int> counts = platform::HtmlText::shownBefore(text, offsets);
    fuzz::check(counts.size() == offsets.size(), "shownBefore gives a count per offset");
    fuzz::check(counts.front() == 0, "shownBefore counts characters before the start");
    for (std::size_t i = 1; i < counts.size(); ++i)
        fuzz::check(counts[i] >= counts[i - 1], "shownBefore goes down");
    fuzz::check(counts[text.size()] == static_cast<int>(html.text.size()) &&
                    counts.back() == counts[text.size()],
                "shownBefore does not end at the whole text");

    // Shown text read again shows itself when it holds no markup.
    if (shown.find_first_of("<&\r\n") == std::string::npos)
        fuzz::check(platform::HtmlText::shownText(shown) == shown, "text without markup is not shown as is");
    return 0;
}
