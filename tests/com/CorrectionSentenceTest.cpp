/*
 * Checks that a sentence built from HTML pieces shows the right text, with its colours on exactly
 * the right characters. Each case is appended piece by piece to a CorrectionSentence and turned
 * into a field. The field's text, the sentence's ranges and the format of every character are then
 * compared with what the pieces announce. A last test leaves the field out and follows the HTML,
 * the length and the ranges while characters are dropped and added. Fields need the fonts and the
 * text engine, which the fixture sets up once before the cases run.
 */
#include "com/Project/Views/KindPieces/CorrectionSentence.h"

#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/text/Unicode.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::TextFormat;
using platform::Unicode;

constexpr std::uint32_t kText = 0x335A71;
constexpr std::uint32_t kGreen = 0x94C11A;
constexpr std::uint32_t kRed = 0xFF0000;

// One piece of a sentence: its HTML (a line break when null), its colour if any, and the text
// it shows, with "\n" for a line break as the field reads it back.
struct Piece {
    const char* html;
    // Empty means the piece keeps the field's own colour, so no range is expected for it.
    std::optional<std::uint32_t> rgb;
    std::string shows;
};

// The name ends up in the test's own name, so it may hold only letters, digits and underscores and
// must differ from case to case.
struct SentenceCase {
    const char* name;
    std::vector<Piece> pieces;
};
// Failures name the case rather than dumping its bytes.
void PrintTo(const SentenceCase& c, std::ostream* os) {
    *os << c.name;
}

class CorrectionSentenceField : public ::testing::TestWithParam<SentenceCase> {
  protected:
    static void SetUpTestSuite() {
        // Another test of the same program may have installed the fonts already; install is tried
        // only when it has not.
        ASSERT_TRUE(platform::FontRegistry::installed() ||
                    platform::FontRegistry::install(GRAMMATICA_SOURCE_DIR "/Ressources/fonts"));
        platform::PangoTextLayout::registerEngine();
    }
};

// The field shows the pieces one after the other, and the characters of each coloured range are
// exactly the coloured piece's, in its colour, while every other character keeps the field's.
TEST_P(CorrectionSentenceField, ColoursExactlyTheColouredPieces) {
    CorrectionSentence sentence;
    std::string shown;
    std::vector<const Piece*> coloured;
    for (const auto& p : GetParam().pieces) {
        // The null test comes first because a break has no HTML to append, with or without a
        // colour.
        if (!p.html)
            sentence.AppendBreak();
        else if (p.rgb)
            sentence.Append(p.html, *p.rgb);
        else
            sentence.Append(p.html);
        shown += p.shows;
        // A coloured piece that shows nothing leaves no range behind, so it is not expected
        // either: "<b></b>" in green gives zero ranges.
        if (p.rgb && !p.shows.empty()) coloured.push_back(&p);
    }

    const TextFormat format{"SegoeUI", 28, kText};
    auto tf = sentence.MakeField(format, 300);
    // Ranges count characters, not bytes, so the text is cut as UTF-32. "Perché " is 8 bytes but 7
    // characters, and the green "sono" after it is the range 7 to 11.
    const std::u32string text = Unicode::toU32(tf->text());
    ASSERT_EQ(tf->text(), shown);
    EXPECT_EQ(sentence.ShownLength(), tf->length());
    EXPECT_TRUE(tf->wordWrap());
    EXPECT_DOUBLE_EQ(tf->width(), 300);

    const auto& ranges = sentence.Ranges();
    // Asserted, not just expected, because the loop below reads coloured[r] for each range.
    ASSERT_EQ(ranges.size(), coloured.size());
    // Every character starts in the field's colour and the ranges paint theirs over it, so a
    // colour that spills by one character shows up in the last loop.
    std::vector<std::uint32_t> expected(text.size(), kText);
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        const auto& range = ranges[r];
        // The bounds are asserted before the casts: a negative begin would turn into a huge
        // unsigned number, and substr throws when it starts past the end.
        ASSERT_LE(0, range.begin);
        ASSERT_LE(range.begin, range.end);
        ASSERT_LE(static_cast<std::size_t>(range.end), text.size());
        const auto begin = static_cast<std::size_t>(range.begin);
        const auto count = static_cast<std::size_t>(range.end - range.begin);
        EXPECT_EQ(Unicode::toUtf8(text.substr(begin, count)), coloured[r]->shows) << "range " << r;
        EXPECT_EQ(range.rgb, *coloured[r]->rgb) << "range " << r;
        for (std::size_t i = begin; i < begin + count; ++i)
            expected[i] = range.rgb;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const TextFormat at = tf->textFormatAt(static_cast<int>(i));
        EXPECT_EQ(at.color, expected[i]) << "character " << i;
        EXPECT_EQ(at.font, "SegoeUI") << "character " << i;
        EXPECT_EQ(at.size, 28) << "character " << i;
    }
}

// The third member of each piece is what the field must read back, so the cases also fix how
// markup shows. "<BR>", "<br/>" and a bare newline each count as one "\n": the pieces of
// LineBreaksInEveryWriting read "a\nb\nc\nd" together.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorrectionSentenceField,
    ::testing::Values(
        SentenceCase{
            "Plain",
            {{"Perch\u00E9 ", {}, "Perch\u00E9 "}, {"sono", kGreen, "sono"}, {" qui.", {}, " qui."}}},
        SentenceCase{"LineBreakBeforeTheColouredPiece",
                     {{"Marco:", {}, "Marco:"}, {nullptr, {}, "\n"}, {"\u2013 Ciao", kGreen, "\u2013 Ciao"}}},
        SentenceCase{
            "LineBreaksInEveryWriting",
            {{"a<BR>", {}, "a\n"}, {"b", kGreen, "b"}, {"<br/>c\n", {}, "\nc\n"}, {"d", kGreen, "d"}}},
        SentenceCase{"LineBreakInsideTheColouredPiece", {{"a ", {}, "a "}, {"b<br>c", kGreen, "b\nc"}}},
        SentenceCase{"Entities",
                     {{"Tom &amp; ", {}, "Tom & "}, {"Jerry &lt;3", kGreen, "Jerry <3"}, {".", {}, "."}}},
        SentenceCase{"NoBreakSpaces",
                     {{"Io&nbsp;", {}, "Io\u00A0"},
                      {"sono\u00A0/ ero", kGreen, "sono\u00A0/ ero"},
                      {"&nbsp;!", {}, "\u00A0!"}}},
        SentenceCase{"RunsOfSpacesAreKept",
                     {{"a   ", {}, "a   "}, {"b  c", kGreen, "b  c"}, {"  ", {}, "  "}}},
        SentenceCase{
            "BoldMarkupShowsNothing",
            {{"<b>Io</b> ", {}, "Io "}, {"<b>sono</b>", kGreen, "sono"}, {" <i>qui</i>", {}, " qui"}}},
        SentenceCase{"TwoColouredRanges",
                     {{"Io", kGreen, "Io"},
                      {" e ", {}, " e "},
                      {"tu", kRed, "tu"},
                      {" ", {}, " "},
                      {"noi", kGreen, "noi"}}},
        SentenceCase{"ColouredPiecesSideBySide", {{"a", kGreen, "a"}, {"b", kRed, "b"}}},
        SentenceCase{"ParagraphClosedJustBefore", {{"<p>a</p>", {}, "a\n"}, {"b", kGreen, "b"}}},
        SentenceCase{"ColouredPieceThatShowsNothing",
                     {{"a", {}, "a"}, {"<b></b>", kGreen, ""}, {"c", {}, "c"}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CorrectionSentence, DroppingTheLastCharacterShrinksTheRangeThatHeldIt) {
    using Range = CorrectionSentence::Range;
    // Dropping from an empty sentence must change nothing.
    CorrectionSentence s;
    s.DropLastChar();
    EXPECT_EQ(s.Html(), "");

    // "Dove " fills positions 0 to 4 and "vai " 5 to 8. The end of a range is exclusive, hence 5
    // to 9.
    s.Append("Dove ");
    s.Append("vai ", kGreen);
    EXPECT_TRUE(s.EndsWith(" "));
    EXPECT_TRUE(s.EndsWith("vai "));
    EXPECT_FALSE(s.EndsWith("vai"));
    EXPECT_EQ(s.Ranges(), (std::vector<Range>{{5, 9, kGreen}}));

    s.DropLastChar();
    EXPECT_EQ(s.Html(), "Dove vai");
    EXPECT_EQ(s.ShownLength(), 8);
    EXPECT_EQ(s.Ranges(), (std::vector<Range>{{5, 8, kGreen}}));

    // A no-break space is one character of two bytes: it goes whole.
    s.Append("\u00A0");
    s.DropLastChar();
    EXPECT_EQ(s.Html(), "Dove vai");

    // Eight characters are left, so the mark takes 8 to 9. It touches the green range but stays a
    // range of its own.
    s.Append("?", kRed);
    EXPECT_EQ(s.Ranges(), (std::vector<Range>{{5, 8, kGreen}, {8, 9, kRed}}));
    s.DropLastChar();
    EXPECT_EQ(s.Ranges(), (std::vector<Range>{{5, 8, kGreen}})) << "a range left empty goes";

    // The break is four characters of HTML but one shown character, at 8, so "Qui" runs from 9 to
    // 12. The two green ranges stay apart.
    s.AppendBreak();
    s.Append("Qui", kGreen);
    EXPECT_EQ(s.Html(), "Dove vai<br>Qui");
    EXPECT_EQ(s.ShownLength(), 12);
    EXPECT_EQ(s.Ranges(), (std::vector<Range>{{5, 8, kGreen}, {9, 12, kGreen}}));
}

} // namespace
