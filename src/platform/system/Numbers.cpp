#include "platform/system/Numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {

namespace {
bool digit(char c) {
    return c >= '0' && c <= '9';
}

bool sameLetters(std::string_view a, std::string_view lower) {
    if (a.size() != lower.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != lower[i]) return false;
    }
    return true;
}
} // namespace

bool Numbers::parseDouble(std::string_view text, double& value) {
    std::string_view s = text;
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    if (sameLetters(s, "inf") || sameLetters(s, "infinity")) {
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    // "nan", or "nan(" letters, digits and '_' ")".
    if (s.size() >= 3 && sameLetters(s.substr(0, 3), "nan") &&
        (s.size() == 3 ||
         (s.size() >= 5 && s[3] == '(' && s.back() == ')' &&
          s.substr(4, s.size() - 5)
                  .find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
              std::string_view::npos))) {
        value =
            negative ? -std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // The shape of a decimal number, checked before the conversion so that the C library's
    // extras (blanks, '+', hexadecimal, "nan(...)") are refused.
    std::size_t i = 0, digits = 0;
    while (i < s.size() && digit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && digit(s[j]))
            ++j, ++expDigits;
        if (expDigits == 0) return false;
        i = j;
    }
    if (i != s.size()) return false;
    // The app never changes the C locale, so the decimal point is '.'.
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // Beyond the doubles, or so small that nothing of it is left; the smallest (subnormal)
    // doubles are read.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return false;
    value = v;
    return true;
}

} // namespace platform
