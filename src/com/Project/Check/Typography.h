#pragma once

#include "com/Project/Check/CheckReport.h"

#include <pugixml.hpp>
#include <string>

// The typography of what the learner reads, as warnings: a double space, a plain space where
// French puts a no-break space (before : ; ! ?), an Italian word written with a wrong accent
// (a short list of the usual ones), and straight and curly apostrophes mixed within one file.
class Typography {
  public:
    // What a text is, for the checks it gets: French (titles, instructions, interface texts) is
    // checked for its no-break spaces; wrong forms shown on purpose (the distractors of the
    // choice and marking kinds) are not checked for accents.
    struct Kind {
        bool french = false;
        bool accents = true;
    };
    // A text the learner reads, at an element of the current file.
    static void CheckText(const std::string& text, Kind kind, const pugi::xml_node& at, CheckReport& report);
    // Every text inside the element, its children's too.
    static void CheckElement(const pugi::xml_node& element, Kind kind, CheckReport& report);
    // Straight and curly apostrophes in the Italian of a whole exercise file (lists of accepted
    // answers, which hold both on purpose, left out).
    static void CheckApostrophes(const pugi::xml_node& root, CheckReport& report);
    // The wrong accent in the text, as "perchè (perché)"; empty when there is none.
    static std::string WrongAccent(const std::string& text);
};
