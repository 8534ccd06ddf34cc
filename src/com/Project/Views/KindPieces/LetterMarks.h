#pragma once

#include "platform/text/TextField.h"

#include <cstddef>
#include <string>
#include <vector>

// Which letters of a wrong typed answer differ from the nearest accepted answer, found by an
// edit distance on code points: the learner's wrong or extra letters to underline, and the places
// where letters are missing, to mark with a drawn wedge. It only shows; grading stays exact, and
// the box keeps the text as typed.
class LetterMarks {
  public:
    // The longest text, typed or accepted, whose letters are marked one by one (code points).
    static constexpr std::size_t kMaxMarkedLength = 200;

    struct Marked {
        std::vector<bool> underlined;     // one flag a code point of the typed text
        std::vector<std::size_t> missing; // indices of the typed text before which letters are
                                          // missing (its length: at the end), each place once
        std::size_t distance = 0;         // the edits from the typed text to the nearest answer
        std::size_t answer = 0;           // which accepted answer is the nearest (the first of equals)
    };

    static Marked Compare(const std::u32string& typed, const std::vector<std::u32string>& answers);
    static Marked Compare(const std::string& typed, const std::vector<std::string>& answers);
    // Marks a graded wrong answer in its box against the nearest accepted answer, the spaces
    // around the answer left out of the comparison; a box left empty stays unmarked.
    static void MarkBox(platform::TextField& box, const std::vector<std::string>& answers);
    // Draws the marks of a box again after its layout changed (a new width wraps its text
    // elsewhere).
    static void Refit(platform::TextField& box);
};
