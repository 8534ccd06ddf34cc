#pragma once

#include "com/Project/Views/KindPieces/SentenceText.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The sentence a kind shows under its smiley: HTML pieces appended one after the other, some of
// them coloured (the expected answers in green, say), made into one wrapping text field.
//
// The coloured ranges are counted in the characters the field shows, as its own HTML reader
// reads the whole text: a tag shows nothing, an entity shows the one character it stands for, a
// line break ("<br>", "<BR>", "<br/>" or a line end) is one character, and spaces, runs of
// spaces and no-break spaces are each shown as written. Every piece is expected to be whole
// HTML: a tag or an entity is never split between two pieces (one that is still gives ranges in
// order within the text). The text is read once, when its length or ranges are first asked for,
// so that a sentence of many pieces costs the length of its text.
class CorrectionSentence {
  public:
    // A range [begin, end) of shown characters and its colour.
    struct Range {
        int begin = 0;
        int end = 0;
        std::uint32_t rgb = 0;
        bool operator==(const Range&) const = default;
    };

    // The tokens of a sentence one after the other, each written by `write` (given the sentence
    // and the token's index), and a space after a token where the rule puts one.
    static CorrectionSentence Joined(const std::vector<std::string>& tokens,
                                     const SentenceText::JoinRule& rule,
                                     const std::function<void(CorrectionSentence&, std::size_t)>& write);

    // A piece in the field's own colour.
    void Append(const std::string& html);
    // A coloured piece: its range is exactly the characters the piece shows (none for a piece
    // that shows nothing).
    void Append(const std::string& html, std::uint32_t rgb);
    // Plain text shown as written (its "&", "<" and ">" escaped), coloured like a coloured piece.
    void AppendText(const std::string& plain, std::uint32_t rgb);
    // A line break, one shown character.
    void AppendBreak();

    // Whether the HTML written so far ends with the text.
    bool EndsWith(const std::string& text) const;
    // Removes the last character of the HTML written so far, such as a space left before a
    // punctuation mark; a range that covered it shrinks. Meant for a plain character, not for
    // the end of a tag or an entity.
    void DropLastChar();

    const std::string& Html() const { return html_; }
    const std::vector<Range>& Ranges() const;
    int ShownLength() const;

    // One wrapping HTML display field in the format, width units wide, with each range in its
    // colour.
    std::shared_ptr<platform::TextField> MakeField(const platform::TextFormat& format,
                                                   double width = 1000) const;

  private:
    // A coloured piece: its bytes [begin, end) of the HTML.
    struct Piece {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::uint32_t rgb = 0;
    };

    // Reads the text for its length and ranges, if it changed since.
    void Count() const;

    std::string html_;
    std::vector<Piece> pieces_;
    mutable bool counted_ = true;
    mutable std::vector<Range> ranges_;
    mutable int shown_ = 0;
};
