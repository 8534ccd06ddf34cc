#pragma once

#include "platform/TextField.h"

#include <cstddef>
#include <string>
#include <vector>

// Which letters of a wrong typed answer differ from the nearest accepted answer, found by an
// edit distance on code points: the learner's own text with a caret where a letter is missing,
// and its wrong or extra letters to underline. It only shows; grading stays exact.
class LetterMarks {
  public:
    static constexpr char32_t kCaret = U'^';

    struct Marked {
        std::u32string text;          // the typed text, a caret put in where a letter is missing
        std::vector<bool> underlined; // one flag a code point of text: a wrong or extra letter
        std::size_t distance = 0;     // the edits from the typed text to the nearest answer
        std::size_t answer = 0;       // which accepted answer is the nearest (the first of equals)
    };

    static Marked Compare(const std::u32string& typed, const std::vector<std::u32string>& answers);
    static Marked Compare(const std::string& typed, const std::vector<std::string>& answers);
    // Shows a graded wrong answer in its box marked against the nearest accepted answer; a box
    // left empty stays empty.
    static void MarkBox(platform::TextField& box, const std::vector<std::string>& answers);
};
