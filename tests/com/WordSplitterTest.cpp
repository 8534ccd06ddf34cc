#include "com/Project/Views/KindPieces/WordSplitter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A word as the cases write it: its markup, then its flags in the order of the struct.
struct Expect {
    std::string html, shown;
    bool spaceBefore = false, spaceAfter = false, breakBefore = false, glued = false;
};

struct SplitCase {
    const char* name;
    std::string piece;
    std::vector<Expect> words;
};
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class WordSplitterSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(WordSplitterSplit, CutsThePieceIntoItsWords) {
    const SplitCase& c = GetParam();
    const auto got = WordSplitter::Split(c.piece);
    ASSERT_EQ(got.size(), c.words.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("word " + std::to_string(i));
        EXPECT_EQ(got[i].html, c.words[i].html);
        EXPECT_EQ(got[i].shown, c.words[i].shown);
        EXPECT_EQ(got[i].spaceBefore, c.words[i].spaceBefore);
        EXPECT_EQ(got[i].spaceAfter, c.words[i].spaceAfter);
        EXPECT_EQ(got[i].breakBefore, c.words[i].breakBefore);
        EXPECT_EQ(got[i].glued, c.words[i].glued);
    }
}

const std::string kNbsp = "\u00A0";

INSTANTIATE_TEST_SUITE_P(
    Cases, WordSplitterSplit,
    ::testing::Values(
        SplitCase{
            "PlainWordsAtTheirSpaces",
            "Abito a Bologna",
            {{"Abito", "Abito", false, true}, {"a", "a", true, true}, {"Bologna", "Bologna", true, false}}},
        SplitCase{"SpacesAroundThePieceAndDoubleSpaces",
                  " uno  due ",
                  {{"uno", "uno", true, true}, {"due", "due", true, true}}},
        SplitCase{
            "ANoBreakSpaceNeverCuts",
            "Che" + kNbsp + "cosa fai",
            {{"Che" + kNbsp + "cosa", "Che" + kNbsp + "cosa", false, true}, {"fai", "fai", true, false}}},
        // The glue: a closing mark goes with the word before it, an apostrophe, a dash or an
        // opening mark holds the word after it.
        SplitCase{"AClosingMarkIsGluedToTheWordBefore",
                  "Come stai ?",
                  {{"Come", "Come", false, true},
                   {"stai", "stai", true, true},
                   {"?", "?", true, false, false, true}}},
        SplitCase{"AnApostropheHoldsTheNextWord",
                  "un po' di pane",
                  {{"un", "un", false, true},
                   {"po'", "po'", true, true},
                   {"di", "di", true, true, false, true},
                   {"pane", "pane", true, false}}},
        SplitCase{"ADashHoldsTheFirstWordOfTheTurn",
                  "\u2013 Ciao, Marco",
                  {{"\u2013", "\u2013", false, true},
                   {"Ciao,", "Ciao,", true, true, false, true},
                   {"Marco", "Marco", true, false}}},
        // The markup goes with every word it covers.
        SplitCase{"BoldOverTwoWords",
                  "<b>due gatti</b> neri",
                  {{"<b>due</b>", "due", false, true},
                   {"<b>gatti</b>", "gatti", true, true},
                   {"neri", "neri", true}}},
        SplitCase{"FontTagWithSpacesInItsAttributes",
                  "<font face=\"Doulos SIL\" color=\"#FF0000\">la casa</font>",
                  {{"<font face=\"Doulos SIL\" color=\"#FF0000\">la</font>", "la", false, true},
                   {"<font face=\"Doulos SIL\" color=\"#FF0000\">casa</font>", "casa", true, false}}},
        SplitCase{"PhoneticMarkersStayOneWord",
                  "casa <font face=\"Phon\">[" + kNbsp + "ka.za" + kNbsp + "]</font>",
                  {{"casa", "casa", false, true},
                   {"<font face=\"Phon\">[" + kNbsp + "ka.za" + kNbsp + "]</font>",
                    "[" + kNbsp + "ka.za" + kNbsp + "]", true, false}}},
        SplitCase{"MarkupInsideAWordStaysInIt",
                  "gat<b>ti</b> neri",
                  {{"gat<b>ti</b>", "gatti", false, true}, {"neri", "neri", true}}},
        SplitCase{
            "EntitiesAreText",
            "caff&#232; &amp; latte",
            {{"caff&#232;", "caffè", false, true}, {"&amp;", "&", true, true}, {"latte", "latte", true}}},
        SplitCase{"ABreakOpensTheNextWordsRow",
                  "uno<br>due tre",
                  {{"uno", "uno"}, {"due", "due", false, true, true}, {"tre", "tre", true, false}}},
        // A piece with no word still stands in the sentence, as one empty word.
        SplitCase{"EmptyPiece", "", {{"", ""}}}, SplitCase{"SpacesOnly", "  ", {{"", "", true, true}}},
        // As the text layout reads it, "<b." opens no tag: it is text.
        SplitCase{"ALessThanSignThatOpensNoTagIsText",
                  "x <b.>y z",
                  {{"x", "x", false, true}, {"<b.>y", "<b.>y", true, true}, {"z", "z", true, false}}},
        // Tags are read as the text layout reads them: a comment that holds a ">" ends at "-->".
        SplitCase{"ACommentIsReadToItsEnd",
                  "uno <!-- a > b --> due",
                  {{"uno", "uno", false, true}, {"due", "due", true, false}}},
        // A word that would show a space (written as an entity) cannot stand as one unit of the
        // flow: the piece stays whole.
        SplitCase{"MarkupThatCannotBeCarriedKeepsThePieceWhole",
                  "uno&#32;due tre",
                  {{"uno&#32;due tre", "uno due tre", false, false}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(WordSplitter, GlueBetweenTwoUnits) {
    struct Case {
        const char* before;
        const char* next;
        bool glued;
    };
    const Case cases[] = {
        {"tavolo", ",", true},        {"tavolo", ".", true},          {"tavolo", "?", true},
        {"tavolo", "\u00BB", true},   {"tavolo", "\u2026", true},     {"tavolo", "\u00A0?", true},
        {"dell'", "acqua", true},     {"all\u2019", "albergo", true}, {"\u00AB", "Ciao", true},
        {"\u00BF", "Qu\u00E9", true}, {"\u2013", "Ciao", true},       {"(fare)", "i", false},
        {"tavolo", "rotondo", false}, {"", "tavolo", false},          {"tavolo", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordSplitter::Glued(c.before, c.next), c.glued) << c.before << " | " << c.next;
}

} // namespace
