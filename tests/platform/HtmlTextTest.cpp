#include "platform/text/HtmlText.h"
#include "platform/text/Unicode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using platform::CharStyle;
using platform::HtmlText;
using platform::RichText;
using platform::Unicode;

// The base style of the cases: anything but the CharStyle defaults, so that a tag that resets a
// property to the default instead of to the base shows.
CharStyle base() {
    CharStyle s;
    s.font = "Lato";
    s.size = 20;
    s.color = 0x335A71;
    return s;
}

std::string shown(const RichText& r) {
    return Unicode::toUtf8(r.text);
}

struct TextCase {
    const char* name;
    const char* html;
    const char* text; // UTF-8; "\u2028" is a line break, "\n" a paragraph break
};

// Cases print by name in test listings.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class HtmlTextContent : public ::testing::TestWithParam<TextCase> {};

TEST_P(HtmlTextContent, ShowsTheExpectedCharacters) {
    const TextCase& c = GetParam();
    RichText r = HtmlText::parse(c.html, base());
    EXPECT_EQ(shown(r), c.text);
    EXPECT_EQ(r.styles.size(), r.text.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlTextContent,
    ::testing::Values(
        // Tags vanish, their content stays.
        TextCase{"Bold", "a<b>b</b>c", "abc"}, TextCase{"UpperCaseTags", "<B>x</B><I>y</I><U>z</U>", "xyz"},
        TextCase{"UnknownTagKeepsContent", "<span class=\"k\">mot</span><textformat>s</textformat>", "mots"},
        TextCase{"Comment", "a<!-- <b>not</b> -->b", "ab"},
        // Breaks.
        TextCase{"Br", "a<br>b", "a\u2028b"}, TextCase{"BrUpper", "a<BR>b", "a\u2028b"},
        TextCase{"BrSelfClosing", "a<br/>b<br />c", "a\u2028b\u2028c"},
        TextCase{"ClosingBrIsNoBreak", "a</br>b", "ab"},
        TextCase{"LineEnds", "a\r\nb\rc\nd", "a\u2028b\u2028c\u2028d"},
        TextCase{"Paragraphs", "<p>un</p><p>deux</p>", "un\ndeux"},
        TextCase{"ParagraphAtEndAddsNothing", "<p>un</p>", "un"},
        TextCase{"EmptyParagraphBetween", "<p>un</p><p></p><p>deux</p>", "un\n\ndeux"},
        TextCase{"ParagraphAfterText", "avant<p>dans</p>apr\u00e8s", "avant\ndans\napr\u00e8s"},
        TextCase{"ParagraphAfterBreak", "a<br><p>b</p>", "a\u2028b"},
        // Entities.
        TextCase{"NamedEntities", "&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        TextCase{"Nbsp", "[&nbsp;x&nbsp;]", "[\u00a0x\u00a0]"},
        TextCase{"LiteralNbspKept", "[\u00a0x\u00a0]", "[\u00a0x\u00a0]"},
        TextCase{"NumericEntities", "&#233;&#xE8;&#X2192;", "\u00e9\u00e8\u2192"},
        TextCase{"EntityNamesAreCaseSensitive", "&AMP;", "&AMP;"},
        TextCase{"UnknownEntity", "&eacute; &foo;", "&eacute; &foo;"},
        TextCase{"BareAmpersand", "Tom & Jerry", "Tom & Jerry"},
        TextCase{"EntityWithoutSemicolon", "&amp x", "&amp x"},
        TextCase{"NumericEntityOutOfRange", "&#x110000;&#0;&#xD800;", "&#x110000;&#0;&#xD800;"},
        TextCase{"EmptyNumericEntity", "&#;&#x;", "&#;&#x;"},
        // A '<' that starts no tag is text.
        TextCase{"LessThanSpace", "a < b", "a < b"}, TextCase{"LessThanDigit", "x<3", "x<3"},
        TextCase{"UnclosedTag", "a<b c", "a<b c"},
        TextCase{"UnterminatedQuote", "<font face=\"x>y", "<font face=\"x>y"},
        TextCase{"LessThanAtEnd", "fin<", "fin<"},
        // Attribute values may hold '>' inside quotes.
        TextCase{"QuotedGreaterThan", "<a href=\"x>y\">lien</a>", "lien"},
        // Accented letters of the content pass through.
        TextCase{"Accents", "perch\u00e9 citt\u00e0 \u00e8", "perch\u00e9 citt\u00e0 \u00e8"}),
    [](const auto& p) { return std::string(p.param.name); });

struct StyleCase {
    const char* name;
    const char* html;
    char32_t probe; // the first character of the text with this value is checked
    std::function<void(CharStyle&)> expected;
};

void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << c.name;
}

class HtmlTextStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(HtmlTextStyle, StylesTheProbedCharacter) {
    const StyleCase& c = GetParam();
    RichText r = HtmlText::parse(c.html, base());
    std::size_t i = r.text.find(c.probe);
    ASSERT_NE(i, std::u32string::npos) << "probe not in the text";
    CharStyle want = base();
    c.expected(want);
    EXPECT_EQ(r.styles[i], want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlTextStyle,
    ::testing::Values(
        StyleCase{"PlainIsBase", "x<b>y</b>", U'x', [](CharStyle&) {}},
        StyleCase{"Bold", "x<b>y</b>", U'y', [](CharStyle& s) { s.bold = true; }},
        StyleCase{"AfterBoldBackToBase", "<b>y</b>z", U'z', [](CharStyle&) {}},
        StyleCase{"ItalicUnderline", "<i><u>y</u></i>", U'y',
                  [](CharStyle& s) {
                      s.italic = true;
                      s.underline = true;
                  }},
        StyleCase{"UpperCaseBold", "<B>y</B>", U'y', [](CharStyle& s) { s.bold = true; }},
        StyleCase{"NestedKeepsOuter", "<b>a<i>y</i>z</b>", U'z', [](CharStyle& s) { s.bold = true; }},
        // Closing a tag out of order undoes only that tag.
        StyleCase{"MisnestedClose", "<b><i>a</b>y</i>", U'y', [](CharStyle& s) { s.italic = true; }},
        StyleCase{"StrayCloseChangesNothing", "</b></font>y", U'y', [](CharStyle&) {}},
        StyleCase{"FontFace", "<font face=\"Carbone\">y</font>", U'y',
                  [](CharStyle& s) { s.font = "Carbone"; }},
        StyleCase{"FontUpperCase", "<FONT FACE=\"TesaPhon\u00e9tique\">y</FONT>", U'y',
                  [](CharStyle& s) { s.font = "TesaPhon\u00e9tique"; }},
        StyleCase{"FontColorSize", "<font color='#FF0000' size=30>y</font>", U'y',
                  [](CharStyle& s) {
                      s.color = 0xFF0000;
                      s.size = 30;
                  }},
        StyleCase{"ShortColor", "<font color=\"#0f0\">y</font>", U'y',
                  [](CharStyle& s) { s.color = 0x00FF00; }},
        StyleCase{"BadColorIgnored", "<font color=\"red\">y</font>", U'y', [](CharStyle&) {}},
        StyleCase{"RelativeSizes", "<font size=\"+4\">a<font size=\"-10\">y</font></font>", U'y',
                  [](CharStyle& s) { s.size = 14; }},
        StyleCase{"SizeNeverBelowOne", "<font size=\"-50\">y</font>", U'y', [](CharStyle& s) { s.size = 1; }},
        StyleCase{"NestedFontRestored",
                  "<font face=\"Carbone\" color=\"#111111\">a<font color=\"#222222\">b</font>y</font>", U'y',
                  [](CharStyle& s) {
                      s.font = "Carbone";
                      s.color = 0x111111;
                  }},
        StyleCase{"FontClosedBackToBase", "<font face=\"Carbone\" size=\"40\">a</font>y", U'y',
                  [](CharStyle&) {}},
        StyleCase{"Link", "<a href=\"https://example.org/?a=1&amp;b=2\">y</a>", U'y',
                  [](CharStyle& s) { s.url = "https://example.org/?a=1&b=2"; }},
        StyleCase{"LinkClosed", "<a href='u'>a</a>y", U'y', [](CharStyle&) {}},
        StyleCase{"BreakInsideBoldIsBold", "<b>a<br>b</b>", U'\u2028', [](CharStyle& s) { s.bold = true; }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(HtmlTextPlain, ShowsMarkupLiterallyAndOnlyLineEndsBreak) {
    RichText r = HtmlText::plain("<b>x</b> &amp;\r\ny\rz\n", base());
    EXPECT_EQ(shown(r), "<b>x</b> &amp;\u2028y\u2028z\u2028");
    ASSERT_EQ(r.styles.size(), r.text.size());
    for (const CharStyle& s : r.styles)
        EXPECT_EQ(s, base());
}

TEST(HtmlTextParse, InvalidUtf8BecomesReplacementCharacters) {
    RichText r = HtmlText::parse("a\xff<b>b</b>", base());
    EXPECT_EQ(r.text, U"a\uFFFDb");
}

// Counts before byte offsets, as the text read whole shows them: the offset of a tag, an entity,
// a line end or a character counts what comes before it; one inside a tag or a character counts
// from the end of it; a paragraph break waiting for text is not counted yet.
TEST(HtmlTextShownBefore, CountsWhatTheWholeTextShowsBeforeEachOffset) {
    const std::string html = "a<b>\u00E9</b>&amp;<p>x</p>\r\nz";
    // Bytes: a=0, <b>=1..3, é=4..5, </b>=6..9, &amp;=10..14, <p>=15..17, x=18, </p>=19..22,
    // \r\n=23..24, z=25.
    const std::vector<std::size_t> offsets = {0, 1, 2, 4, 5, 6, 10, 11, 15, 18, 19, 23, 24, 25, 26, 100};
    const std::vector<int> expected = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 5, 5, 7, 7, 8, 8};
    EXPECT_EQ(HtmlText::shownBefore(html, offsets), expected);
    EXPECT_EQ(HtmlText::shownBefore(html, {}), std::vector<int>{});
    EXPECT_EQ(Unicode::length(HtmlText::shownText(html)), 8u);
}

} // namespace
