#pragma once

#include <string>
#include <string_view>

namespace platform {

// Conversions between UTF-8 and code points, and Unicode case mapping.
class Unicode {
  public:
    static std::u32string toU32(std::string_view utf8);
    static std::string toUtf8(std::u32string_view text);
    static std::string toUtf8(char32_t c);
    static std::string toUpper(std::string_view utf8);
    static std::string toLower(std::string_view utf8);
    // Number of code points.
    static std::size_t length(std::string_view utf8);
};

} // namespace platform
