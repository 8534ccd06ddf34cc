#include "platform/text/Unicode.h"

#include "platform/drawing/Backend.h"

namespace platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool scalarValue(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// The character that starts at p, if a whole valid one does: its value and its length.
// Overlong forms, surrogates and values past U+10FFFF are refused.
bool readOne(const unsigned char* p, const unsigned char* end, char32_t& c, int& length) {
    const unsigned char b = *p;
    if (b < 0x80) {
        c = b;
        length = 1;
        return true;
    }
    char32_t least;
    if ((b & 0xE0) == 0xC0) {
        length = 2, c = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, c = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, c = b & 0x07, least = 0x10000;
    } else {
        return false;
    }
    if (end - p < length) return false;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return false;
        c = (c << 6) | (p[i] & 0x3F);
    }
    return c >= least && scalarValue(c);
}

// Calls emit with every code point of the text and the byte at which it starts. A byte that
// does not start a whole valid character gives one U+FFFD and decoding goes on at the next
// byte. A zero byte is the character U+0000.
template <typename Emit> void decode(std::string_view utf8, Emit emit) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* p = begin;
    const auto* end = p + utf8.size();
    while (p < end) {
        const auto at = static_cast<std::size_t>(p - begin);
        char32_t c = 0;
        int length = 1;
        if (!readOne(p, end, c, length)) {
            emit(kReplacement, at);
            ++p;
            continue;
        }
        emit(c, at);
        p += length;
    }
}

// Maps the case of valid UTF-8 with the backend's mapping, piece by piece between zero bytes,
// which the mappings do not take.
std::string mapCase(std::string_view utf8, std::string (*map)(std::string_view)) {
    const std::string valid = Unicode::toUtf8(Unicode::toU32(utf8));
    std::string out;
    out.reserve(valid.size());
    std::size_t start = 0;
    while (true) {
        std::size_t zero = valid.find('\0', start);
        std::size_t stop = zero == std::string::npos ? valid.size() : zero;
        out += map(std::string_view(valid).substr(start, stop - start));
        if (zero == std::string::npos) break;
        out += '\0';
        start = zero + 1;
    }
    return out;
}
} // namespace

std::u32string Unicode::toU32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    decode(utf8, [&out](char32_t c, std::size_t) { out.push_back(c); });
    return out;
}

std::u32string Unicode::toU32(std::string_view utf8, std::vector<std::size_t>& starts) {
    std::u32string out;
    out.reserve(utf8.size());
    starts.clear();
    starts.reserve(utf8.size());
    decode(utf8, [&](char32_t c, std::size_t at) {
        out.push_back(c);
        starts.push_back(at);
    });
    return out;
}

std::string Unicode::toUtf8(char32_t c) {
    if (!scalarValue(c)) c = kReplacement;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string Unicode::toUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        out += toUtf8(c);
    return out;
}

std::string Unicode::toUpper(std::string_view utf8) {
    return mapCase(utf8, backend::toUpper);
}

std::string Unicode::toLower(std::string_view utf8) {
    return mapCase(utf8, backend::toLower);
}

std::string Unicode::capitalized(std::string_view utf8) {
    const std::u32string t = toU32(utf8);
    if (t.empty()) return {};
    const std::u32string first = toU32(toUpper(toUtf8(t[0])));
    if (first.empty()) return toLower(toUtf8(std::u32string_view(t).substr(1)));
    return toUtf8(first[0]) +
           toLower(toUtf8(std::u32string_view(first).substr(1)) + toUtf8(std::u32string_view(t).substr(1)));
}

std::size_t Unicode::firstInvalid(std::string_view utf8) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = begin + utf8.size();
    for (const auto* p = begin; p < end;) {
        char32_t c = 0;
        int length = 1;
        if (!readOne(p, end, c, length)) return static_cast<std::size_t>(p - begin);
        p += length;
    }
    return std::string_view::npos;
}

std::size_t Unicode::length(std::string_view utf8) {
    std::size_t n = 0;
    decode(utf8, [&n](char32_t, std::size_t) { ++n; });
    return n;
}

} // namespace platform
