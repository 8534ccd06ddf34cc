#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Conversions between UTF-8 and code points, and Unicode case mapping.
//
// Broken input is never passed on: reading UTF-8, every byte that does not start a whole valid
// character (a stray continuation byte, a sequence cut short, an overlong form, a surrogate, a
// value past U+10FFFF) becomes one U+FFFD; writing, a value that is no Unicode scalar value
// becomes U+FFFD. A zero byte is the character U+0000.
class Unicode {
  public:
    static std::u32string toU32(std::string_view utf8);
    // The same, with the byte at which each code point starts in starts (one entry per code
    // point).
    static std::u32string toU32(std::string_view utf8, std::vector<std::size_t>& starts);
    static std::string toUtf8(std::u32string_view text);
    static std::string toUtf8(char32_t c);
    // Full case mapping, so that "ß" becomes "SS"; broken bytes become U+FFFD first.
    static std::string toUpper(std::string_view utf8);
    static std::string toLower(std::string_view utf8);
    // The first character in upper case and every other in lower case, the same once done again:
    // a first letter whose capital is two letters ("ß", "SS") keeps only the first of them in
    // capital ("Ss").
    static std::string capitalized(std::string_view utf8);
    // The byte offset of the first byte that starts no whole valid character, or npos when the
    // whole text is valid UTF-8.
    static std::size_t firstInvalid(std::string_view utf8);
    // Number of code points, as toU32 reads them.
    static std::size_t length(std::string_view utf8);
};

} // namespace platform
