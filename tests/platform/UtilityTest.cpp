#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>
#include <vector>

using platform::Unicode;

TEST(Unicode, CaseMappingCoversAccentedLetters) {
    struct Case {
        const char* in;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"città", "CITTÀ", "città"},
        {"Perché È così", "PERCHÉ È COSÌ", "perché è così"},
        {"ŒUVRE ça", "ŒUVRE ÇA", "œuvre ça"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Unicode::toUpper(c.in), c.upper) << c.in;
        EXPECT_EQ(Unicode::toLower(c.in), c.lower) << c.in;
    }
}

TEST(Unicode, Utf8RoundTripsAndBrokenBytesBecomeReplacementCharacters) {
    std::string s = "è à ù ò ì é ʃ 😀";
    EXPECT_EQ(Unicode::toUtf8(Unicode::toU32(s)), s);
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
    platform::Random::seed(42);
    auto b = draw();
    EXPECT_EQ(a, b);
    for (double x : a) {
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
}

TEST(Services, OnlyWebAddressesAreOpened) {
    auto& s = platform::Services::instance();
    s.reset();
    s.openUrl("https://grammatica.example/livret");
    s.openUrl("file:///etc/passwd");
    s.openUrl("javascript:alert(1)");
    EXPECT_EQ(s.openedUrls(), (std::vector<std::string>{"https://grammatica.example/livret"}));
    s.reset();
}
