#pragma once

#include <string>
#include <string_view>
#include <vector>

// Cuts a text piece of a sentence (HTML of the app's subset) into its words, so that a sentence
// can wrap between any two of them, and says which words hold on to each other.
//
// A piece is cut at its plain spaces (U+0020); a no-break space never cuts, so the phonetic
// markers and a French "\u00A0?" stay with their word. Each word carries the markup that gives it
// its look: the tags still open where it starts are opened again before it, and those still open
// where it ends are closed after it, so "<b>due gatti</b>" gives "<b>due</b>" and "<b>gatti</b>".
// A forced break (<br>, a line end) also ends a word, and the word after it starts a new row.
// A piece whose words would not show exactly its own characters (markup the cut cannot carry,
// such as paragraphs) is kept whole, as one word.
class WordSplitter {
  public:
    struct Word {
        std::string html;         // the word with its markup, ready for a text field
        std::string shown;        // the characters it shows
        bool spaceBefore = false; // a space stands before it in the piece
        bool spaceAfter = false;  // a space follows it in the piece
        bool breakBefore = false; // a forced break stands before it
        // It holds on to the word before it in the piece (see Glued), so the two go down to a
        // new row together.
        bool glued = false;
    };

    // The words of a piece, in order. A piece with no word at all (empty, spaces only, tags
    // only) gives one empty word, so that it still stands in the sentence.
    static std::vector<Word> Split(std::string_view html);

    // Whether a unit showing `next` holds on to the unit showing `before`, the two read side by
    // side: a closing mark (, . ; : ! ? » … ) ] or a no-break space) goes with what it follows,
    // and an apostrophe, an opening mark (« ( [ ¿ ¡), a dash (– —) or a no-break space holds on
    // to what follows it.
    static bool Glued(std::string_view before, std::string_view next);
};
