#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The small text rules the sentence kinds share: which marks a word begins or ends with, and
// where the spaces of a sentence go. Texts and marks are UTF-8; a mark is one or more whole
// characters ("–", "\u00A0", "¿"), so "’" never passes for "'".
class SentenceText {
  public:
    // The marks the content's texts are written with: the en dash that starts a line of a
    // dialogue, the no-break space, the sign between the accepted answers of a typed gap
    // ("[a¤b]"), and the two apostrophes (straight and typographic).
    static inline const std::string kEnDash = "\u2013";
    static inline const std::string kNbsp = "\u00A0";
    static inline const std::string kAlternative = "\u00A4";
    static inline const std::vector<std::string> kApostrophes = {"'", "\u2019"};

    // Whether the text begins (ends) with one of the marks. An empty mark matches nothing.
    static bool StartsWithAny(std::string_view text, const std::vector<std::string>& marks);
    static bool EndsWithAny(std::string_view text, const std::vector<std::string>& marks);

    // The pieces of a text between the separators, empty ones included: "a||b" gives "a", "",
    // "b"; a text without the separator is one piece.
    static std::vector<std::string> Split(const std::string& text, const std::string& sep);
    // The pieces with the separator between each two.
    static std::string Join(const std::vector<std::string>& pieces, const std::string& sep);
    // The accepted answers of a typed gap as its correction lists them: of forms that differ only
    // in their apostrophes (the straight ' and the typographic ’, both accepted so that either
    // keyboard will do) or in the case of their first letter, the first one written; the others
    // in their order.
    static std::vector<std::string> ShownForms(const std::vector<std::string>& answers);

    // Whether a word of a sentence with typed gaps is followed by a space, in the question and
    // in its correction alike. Not after an apostrophe, "¿" or "¡", which hold on to what comes
    // next; after ")" only when a next element exists and does not begin with "-", "." or ",".
    // Any other word, the empty one included, takes a space.
    static bool FollowedBySpace(std::string_view word, std::optional<std::string_view> next);

    // Where a correction sentence built from tokens puts a space between the text so far and
    // the next token. Each kind states its own marks.
    struct JoinRule {
        // The text so far ends with one of these: no space (an elided "'", an opening "¿").
        std::vector<std::string> noSpaceAfter;
        // The next token begins with one of these: no space (".", ",", a no-break space).
        std::vector<std::string> noSpaceBefore;

        // next is the token to come, or nothing after the last token (which no space follows).
        bool SpaceBetween(std::string_view soFar, std::optional<std::string_view> next) const;
    };
    // The token after tokens[i], or nothing after the last.
    static std::optional<std::string_view> NextOf(const std::vector<std::string>& tokens, std::size_t i);
};
