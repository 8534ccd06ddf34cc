#pragma once

#include "platform/text/TextField.h"

#include <string>
#include <vector>

// An answer the learner types into a box, as both typed-answer kinds read, grade and mark it: a
// question's box or a gap of a sentence.
class TypedAnswer {
  public:
    // The accepted answers of a list written "a¤b" (the brackets around it left out): each
    // alternative, empty ones included (the content check reports those).
    static std::vector<std::string> Alternatives(const std::string& list);
    // The typed text, without the plain spaces at its ends (the space a phone keyboard adds after
    // a suggested word), is one of the accepted answers exactly, case included. An empty text is
    // never right, even where the file accepts an empty answer by mistake.
    static bool IsRight(const std::vector<std::string>& accepted, const std::string& typed);
    // A box graded wrong: the learner's own text, its differences from the nearest accepted answer
    // marked, in red, shown from its start.
    static void MarkWrong(platform::TextField& box, const std::vector<std::string>& accepted);
    // The accepted answers as a correction lists them (SentenceText::ShownForms), each after
    // `before`, between no-break slashes: "i libri / gli libri".
    static std::string Shown(const std::vector<std::string>& accepted, const std::string& before = {});
};
