/*
 * Checks UTF-8 decoding, encoding and case mapping, the seeded random numbers, the opening of
 * addresses and the reading of decimal numbers, mostly by running tables of inputs through one
 * loop each. The random generator and the services object keep their state between calls, so the
 * tests that use them seed or reset first and do not depend on the order in which tests run. Most
 * expected results are written out by hand, but the number reader is compared at run time with
 * std::from_chars.
 */
#include "platform/system/Numbers.h"
#include "platform/system/Random.h"
#include "platform/system/Services.h"
#include "platform/text/Unicode.h"

#include <glib.h>

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using platform::Unicode;

// Case mapping can change the length of a text and is not reversible: "Straße" grows to "STRASSE",
// while U+1E9E, already a capital, stays itself in upper case and becomes "ß" in lower case.
TEST(Unicode, CaseMappingCoversAccentedLetters) {
    struct Case {
        std::string in, upper, lower;
    };
    // The literal after \xC0 is split because a hex escape takes every hex digit that follows, and
    // "b" is one. The texts with a zero byte give their length, 5 for two letters of two bytes and
    // the zero, since a plain literal would end at the zero.
    const Case cases[] = {
        {"città", "CITTÀ", "città"},
        {"Perché È così", "PERCHÉ È COSÌ", "perché è così"},
        {"ŒUVRE ça", "ŒUVRE ÇA", "œuvre ça"},
        {"à È ì Ò ù", "À È Ì Ò Ù", "à è ì ò ù"},
        {"Straße", "STRASSE", "straße"},
        {"\u1E9E", "\u1E9E", "ß"},
        {"", "", ""},
        // Broken bytes are replaced before the mapping; a zero byte does not end the text.
        {"à\xC0"
         "b",
         "À\uFFFDB", "à\uFFFDb"},
        {std::string("è\0ò", 5), std::string("È\0Ò", 5), std::string("è\0ò", 5)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Unicode::toUpper(c.in), c.upper) << c.in;
        EXPECT_EQ(Unicode::toLower(c.in), c.lower) << c.in;
    }
}

// A capital first letter is the same written once or twice, also where the capital of a letter is
// two letters.
TEST(Unicode, CapitalizedIsTheSameDoneAgain) {
    struct Case {
        std::string in, out;
    };
    // "ß" has the capital "SS", of which only the first S may stay large. Were "SSa b" returned
    // for "ßa b", a second pass would turn it into "Ssa b" and the two results would differ.
    const Case cases[] = {
        {"città di ROMA", "Città di roma"},
        {"è tardi", "È tardi"},
        {"ßa b", "Ssa b"},
        {"SSa b", "Ssa b"},
        {"ŒUVRE", "Œuvre"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Unicode::capitalized(c.in), c.out) << c.in;
        EXPECT_EQ(Unicode::capitalized(Unicode::capitalized(c.in)), c.out) << c.in;
    }
}

// After a failed sequence the decoder moves on by a single byte, so a cut four-byte form such as
// F0 9F 98 gives three replacement characters, not one, and the "z" after E2 82 is still read as a
// letter.
TEST(Unicode, EveryByteThatStartsNoValidCharacterReadsAsOneReplacementCharacter) {
    const char32_t R = 0xFFFD;
    struct Case {
        const char* what;
        std::string in;
        std::u32string code;
    };
    const Case cases[] = {
        {"one byte", "az", U"az"},
        {"two bytes", "\xC3\xA8", {0xE8}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"the last scalar value", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"a zero byte", std::string("a\0b", 3), {U'a', 0, U'b'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"five-byte form", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
        {"two bytes cut at the end", "a\xC3", {U'a', R}},
        {"four bytes cut at the end", "\xF0\x9F\x98", {R, R, R}},
        {"three bytes cut by a letter", "\xE2\x82z", {R, R, U'z'}},
        {"stray continuation byte", "\x80z", {R, U'z'}},
        {"byte that never starts a character", "\xFFz", {R, U'z'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Unicode::toU32(c.in), c.code);
        // Length counts decoded characters, replacements included, and not bytes: E2 82 AC is
        // three bytes but has length 1.
        EXPECT_EQ(Unicode::length(c.in), c.code.size());
        // Written back, the text is valid UTF-8 (GLib's check stops at zero bytes, so they are
        // left out of it), and the very input when nothing was replaced.
        std::string written = Unicode::toUtf8(c.code), withoutZeros = written;
        std::erase(withoutZeros, '\0');
        EXPECT_TRUE(g_utf8_validate(withoutZeros.data(), static_cast<gssize>(withoutZeros.size()), nullptr));
        // A replaced byte cannot come back, as U+FFFD is written as three bytes of its own: the
        // two bytes 80 7A are written back as the four bytes EF BF BD 7A.
        if (c.code.find(R) == std::u32string::npos) {
            EXPECT_EQ(written, c.in);
        }
    }
}

TEST(Unicode, OnlyScalarValuesAreWrittenTheRestAsReplacementCharacters) {
    struct Case {
        char32_t code;
        std::string utf8;
    };
    // The codes stand on both sides of each change in length (7F and 80, 7FF and 800, FFFF and
    // 10000) and at the edges of the surrogates, D800 to DFFF, which are no scalar values, just as
    // nothing above 10FFFF is.
    const Case cases[] = {
        {0, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, "\xEF\xBF\xBD"},
        {0xFFFFFFFF, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        // The cast lets a failure print the code as a hex number, since C++20 streams do not
        // accept a char32_t.
        EXPECT_EQ(Unicode::toUtf8(c.code), c.utf8) << std::hex << static_cast<std::uint32_t>(c.code);
        // The overload for whole strings must agree with the one for a single code, also after an
        // ordinary letter.
        EXPECT_EQ(Unicode::toUtf8(std::u32string{U'a', c.code}), "a" + c.utf8);
    }
}

TEST(Unicode, Utf8RoundTripsAndBrokenBytesBecomeReplacementCharacters) {
    std::string s = "è à ù ò ì é ʃ 😀";
    EXPECT_EQ(Unicode::toUtf8(Unicode::toU32(s)), s);
    // Eight symbols and seven spaces make 15, though the text takes 25 bytes.
    EXPECT_EQ(Unicode::length(s), 15u);
    EXPECT_EQ(Unicode::toU32("a\xC3"), (std::u32string{U'a', 0xFFFD}));
    EXPECT_EQ(Unicode::toU32("\xFFz"), (std::u32string{0xFFFD, U'z'}));
}

TEST(Random, SameSeedGivesTheSameNumbersAllInTheUnitInterval) {
    auto draw = [] {
        std::vector<double> v;
        for (int i = 0; i < 100; ++i)
            v.push_back(platform::Random::next());
        return v;
    };
    platform::Random::seed(42);
    auto a = draw();
    // Seeding again restarts the sequence; without it the second hundred would carry on from the
    // first.
    platform::Random::seed(42);
    auto b = draw();
    EXPECT_EQ(a, b);
    for (double x : a) {
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
}

// The first numbers of seed 1 are the 53 high bits of the first 64-bit Mersenne Twister draws
// (0x2245bd5fbb686f68, 0x22eb92502318fa4e, ...) times 2^-53, whatever the standard library.
TEST(Random, SeedOneGivesTheSameFirstNumbersOnEveryPlatform) {
    // Shifting 64 bits right by 11 leaves 53, as many as a double's significand holds, so both the
    // conversion and the scaling are exact and the results can be compared with plain equality.
    // The first value is about 0.1339.
    const std::uint64_t highBits[] = {0x2245bd5fbb686f68 >> 11, 0x22eb92502318fa4e >> 11,
                                      0x7382d1e77ae6459a >> 11, 0x0561d8057935c08e >> 11,
                                      0x59d47572ecfc6738 >> 11};
    platform::Random::seed(1);
    for (std::uint64_t bits : highBits)
        EXPECT_EQ(platform::Random::next(), static_cast<double>(bits) * 0x1.0p-53);
}

TEST(Services, OnlyWebAddressesAreOpened) {
    auto& s = platform::Services::instance();
    // The services object is shared by the whole process, so the list of opened addresses has to
    // be emptied before the test, and again after it for whatever runs next.
    s.reset();
    s.openUrl("https://grammatica.example/livret");
    s.openUrl("file:///etc/passwd");
    s.openUrl("javascript:alert(1)");
    EXPECT_EQ(s.openedUrls(), (std::vector<std::string>{"https://grammatica.example/livret"}));
    s.reset();
}

// The number reader of every backend reads exactly what the standard library's decimal reader
// reads, to the same double, and refuses the same texts.
TEST(Numbers, ReadsAsTheStandardDecimalReaderDoes) {
    const char* cases[] = {"0",
                           "-0",
                           "12",
                           "1.5",
                           ".5",
                           "5.",
                           "-2.25",
                           "1e5",
                           "1E-3",
                           "2e+2",
                           "1e",
                           "1e+",
                           "e5",
                           ".",
                           "-",
                           "",
                           "+1",
                           " 1",
                           "1 ",
                           "0x10",
                           "1.2.3",
                           "1..2",
                           "inf",
                           "-INF",
                           "Infinity",
                           "nan",
                           "NaN",
                           "nan(1)",
                           "nan()",
                           "nan(x y)",
                           "1e-320",
                           "1e400",
                           "-1e400",
                           "1e-400",
                           "4.9e-324",
                           "0.1",
                           "123456789012345678901234567890",
                           "3.14159265358979323846",
                           "1_0",
                           "١"};
    for (const char* c : cases) {
        const std::string_view s = c;
        double expected = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), expected);
        // from_chars also succeeds on a valid beginning, as with "1.2.3", where it reads 1.2 and
        // stops at the second point, so the end must be checked too. The error code matters on its
        // own for "1e400", which is read to its end but is out of range.
        const bool standard = ec == std::errc() && end == s.data() + s.size();
        double got = 0;
        const bool ours = platform::Numbers::parseDouble(s, got);
        EXPECT_EQ(ours, standard) << "'" << c << "'";
        // The values are compared only when both readers accept the text; after a refusal nothing
        // is asked of the output.
        if (ours && standard) {
            // NaN is unequal even to itself, so an equality check would fail on two matching
            // results.
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(got)) << c;
            else
                EXPECT_EQ(got, expected) << c;
        }
    }
}
