#pragma once

#include "platform/text/TextLayout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads the small HTML subset that the app's texts are written in and turns it into styled
// code points, ready for a text layout.
//
// Tags (names and attribute names in any case):
//   <b> <i> <u>                 bold, italic, underline
//   <br> <br/>                  a forced line break (U+2028)
//   <p> ... </p>                a paragraph; a break ('\n') separates it from what follows
//   <a href="...">              the characters carry the link target in their url
//   <font face=".." color="#RRGGBB" size="N|+N|-N">   face, colour and size, restored on close
// Attribute values may be in double quotes, single quotes or bare. Unknown tags are dropped
// and their content kept; a '<' that does not start a well-formed tag stays a literal '<'.
//
// Entities: &amp; &lt; &gt; &quot; &apos; &nbsp; and &#NNN; / &#xHH;. An unknown entity, a
// malformed one, or a bare '&' stays literal. Line ends ("\r\n", "\r", "\n") in the source are
// forced breaks. No-break spaces (U+00A0) are kept as they are, so a layout never breaks a line
// there.
class HtmlText {
  public:
    // Every character starts from base; the tags around it change parts of that style.
    static RichText parse(std::string_view html, const CharStyle& base);
    // The characters an HTML text shows, in UTF-8 (a forced break as U+2028).
    static std::string shownText(std::string_view html);
    // For each byte offset of the text (in increasing order), the number of characters shown
    // before it when the whole text is read: those of the tags, entities and characters that
    // start before it (paragraph breaks still waiting for text not counted). Offsets past the
    // end count the whole text.
    static std::vector<int> shownBefore(std::string_view html, const std::vector<std::size_t>& offsets);

    // Plain text: every character shown literally in the base style; only line ends become
    // forced breaks.
    static RichText plain(std::string_view text, const CharStyle& base);

    // A tag as parse() reads it, for the code that cuts a text into pieces that keep their
    // markup: where it ends (just past its '>'), its lower-case name, whether it closes, and
    // whether it opens nothing (a tag that closes itself, <br>, a comment or a declaration).
    struct TagSpan {
        std::size_t end = 0;
        std::string name;
        bool closing = false;
        bool opensNothing = false;
    };
    // The tag starting at text[i] == '<', or nothing when that '<' begins none and is text.
    static std::optional<TagSpan> tagAt(std::u32string_view text, std::size_t i);
};

} // namespace platform
