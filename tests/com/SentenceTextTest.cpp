#include "com/Project/Views/KindPieces/SentenceText.h"

#include "com/Project/Views/ClassActivite/ViewInsertInCorrectOrder.h"
#include "com/Project/Views/ClassActivite/ViewInsertInSentence.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kNbsp = "\u00A0";

TEST(SentenceText, MarksAtTheStartAndTheEndAreWholeCharacters) {
    struct Case {
        const char* text;
        std::vector<std::string> marks;
        bool starts;
        bool ends;
    };
    const Case cases[] = {
        {"\u2013Ciao", {"\u2013"}, true, false},
        // An em dash shares its first two bytes with the en dash.
        {"\u2014Ciao\u2014", {"\u2013"}, false, false},
        {"dell'", {"'"}, false, true},
        // The typographic apostrophe is not the straight one.
        {"dell\u2019", {"'"}, false, false},
        {"\u00BFDove\u00A1", {"\u00A1", "\u00BF"}, true, true},
        {"a\u00BFb", {"\u00BF"}, false, false},
        {"\u00A0!\u00A0", {kNbsp}, true, true},
        {",", {".", ","}, true, true},
        {"", {".", "'"}, false, false},
        {"parola", {""}, false, false},
        {"..", {"..."}, false, false},
        {"...", {"..."}, true, true},
        {"mot", {}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SentenceText::StartsWithAny(c.text, c.marks), c.starts) << c.text;
        EXPECT_EQ(SentenceText::EndsWithAny(c.text, c.marks), c.ends) << c.text;
    }
}

TEST(SentenceText, WordOfATypedGapSentenceTakesASpaceUnlessItHoldsOn) {
    struct Case {
        const char* name;
        const char* word;
        std::optional<std::string> next;
        bool space;
    };
    const Case cases[] = {
        {"plain word", "Io", "#sono", true},
        {"plain word at the end", "fine.", std::nullopt, true},
        {"empty word", "", "#sono", true},
        {"elided word holds on", "dell'", "#amico", false},
        {"typographic apostrophe does not", "dell\u2019", "#amico", true},
        {"opening question mark holds on", "\u00BF", "#Dove", false},
        {"opening exclamation mark holds on", "\u00A1", "#Che", false},
        {"hint before a gap", "(essere)", "#sono", true},
        {"hint before a word", "(essere)", "oggi", true},
        {"hint before an empty element", "(essere)", "", true},
        {"hint before a full stop", "(essere)", ".", false},
        {"hint before a comma", "(essere)", ", poi", false},
        {"hint before a hyphen", "(essere)", "-mente", false},
        {"hint at the end", "(essere)", std::nullopt, false},
        {"hint then a full stop", "(essere).", std::nullopt, true},
    };
    for (const auto& c : cases) {
        std::optional<std::string_view> next;
        if (c.next) next = *c.next;
        EXPECT_EQ(SentenceText::FollowedBySpace(c.word, next), c.space) << c.name;
    }
}

struct JoinCase {
    const char* name;
    const char* soFar;
    std::optional<std::string> next;
    bool space;
};

// The kind's own correction of two tokens, the text so far and the next one (or of the text alone,
// when nothing follows it): whether it puts a space after the text so far.
void expectJoins(const std::function<CorrectionSentence(const std::vector<std::string>&)>& correctionOf,
                 const std::vector<JoinCase>& cases) {
    for (const auto& c : cases) {
        const std::string soFar = c.soFar;
        std::vector<std::string> tokens{soFar};
        if (c.next) tokens.push_back(*c.next);
        const std::string html = correctionOf(tokens).Html();
        ASSERT_TRUE(html.starts_with(soFar)) << c.name << ": " << html;
        EXPECT_EQ(html.compare(soFar.size(), 1, " ") == 0, c.space) << c.name << ": " << html;
    }
}

// The correction of words dragged into a sentence: no space after an apostrophe or before ".",
// "," and a no-break space, but one before a lone "?" or "!"; nothing after the last token.
TEST(SentenceText, JoinRuleOfInsertedWords) {
    expectJoins(
        [](const std::vector<std::string>& tokens) {
            return ViewInsertInSentence::CorrectionOf(tokens, {{"3", "da"}});
        },
        {
            {"between words", "Io", "sono", true},
            {"after an apostrophe", "Vedo l'", "amico", false},
            {"after a typographic apostrophe", "Vedo l\u2019", "amico", true},
            {"before a full stop", "Io sono", ".", false},
            {"before a comma", "Io", ", poi", false},
            {"before a no-break space", "Io", kNbsp + "!", false},
            {"before a question mark", "Dove vai", "?", true},
            {"before an exclamation mark", "Che bello", "!", true},
            {"before a gap token", "Io", "#3", true},
            {"after the last token", "Io sono.", std::nullopt, false},
        });
}

// The correction of ordered groups: also no space after "¿" or "¡" nor before "?" or "!".
TEST(SentenceText, JoinRuleOfOrderedGroups) {
    expectJoins(ViewInsertInCorrectOrder::CorrectionOf,
                {
                    {"between words", "Io", "sono", true},
                    {"after an opening question mark", "\u00BF", "Dove", false},
                    {"after an opening exclamation mark", "\u00A1", "Che", false},
                    {"after an apostrophe", "l'", "amico", false},
                    {"before a question mark", "Dove vai", "?", false},
                    {"before an exclamation mark", "Che bello", "!", false},
                    {"before a full stop", "Io", ".", false},
                    {"after the last token", "Io sono", std::nullopt, false},
                });
}

} // namespace
