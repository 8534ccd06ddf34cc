#pragma once

#include <string_view>

namespace platform {

// Reading numbers written in files and scripts, the same on every backend.
class Numbers {
  public:
    // The whole text is one decimal number: an optional '-', digits with an optional '.' and
    // fraction, an optional exponent ("1e5", ".5", "-2.", "1E-3"), or "inf", "infinity" or
    // "nan" (or "nan(chars)") in any case. No blanks, no '+', no hexadecimal. A value beyond
    // the doubles, or too small for even the smallest one, is refused. The value is the nearest
    // double.
    static bool parseDouble(std::string_view text, double& value);
};

} // namespace platform
