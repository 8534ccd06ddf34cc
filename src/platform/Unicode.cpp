#include "platform/Unicode.h"

#include <glib.h>

namespace platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Calls emit with every code point of the text. GLib reads each character, refusing overlong
// forms, surrogates and values past U+10FFFF; a byte that does not start a whole valid character
// gives one U+FFFD and decoding goes on at the next byte. A zero byte is the character U+0000,
// which GLib leaves to its caller since its strings end there. The second argument of emit is
// the byte at which the code point starts.
template <typename Emit> void decode(std::string_view utf8, Emit emit) {
    const char* const begin = utf8.data();
    const char* p = begin;
    const char* end = p + utf8.size();
    while (p < end) {
        const auto at = static_cast<std::size_t>(p - begin);
        if (*p == '\0') {
            emit(U'\0', at);
            ++p;
            continue;
        }
        gunichar c = g_utf8_get_char_validated(p, end - p);
        if (!g_unichar_validate(c)) {
            emit(kReplacement, at);
            ++p;
            continue;
        }
        emit(static_cast<char32_t>(c), at);
        p += g_utf8_skip[static_cast<guchar>(*p)];
    }
}

// Maps the case of valid UTF-8 with one of GLib's mappings, piece by piece between zero bytes,
// where GLib's string functions would stop.
std::string mapCase(std::string_view utf8, gchar* (*map)(const gchar*, gssize)) {
    const std::string valid = Unicode::toUtf8(Unicode::toU32(utf8));
    std::string out;
    out.reserve(valid.size());
    std::size_t start = 0;
    while (true) {
        std::size_t zero = valid.find('\0', start);
        std::size_t stop = zero == std::string::npos ? valid.size() : zero;
        gchar* mapped = map(valid.data() + start, static_cast<gssize>(stop - start));
        out += mapped;
        g_free(mapped);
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
    gchar buf[6];
    gint n = g_unichar_to_utf8(g_unichar_validate(c) ? c : kReplacement, buf);
    return std::string(buf, static_cast<std::size_t>(n));
}

std::string Unicode::toUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        out += toUtf8(c);
    return out;
}

std::string Unicode::toUpper(std::string_view utf8) {
    return mapCase(utf8, g_utf8_strup);
}

std::string Unicode::toLower(std::string_view utf8) {
    return mapCase(utf8, g_utf8_strdown);
}

std::size_t Unicode::length(std::string_view utf8) {
    std::size_t n = 0;
    decode(utf8, [&n](char32_t, std::size_t) { ++n; });
    return n;
}

} // namespace platform
