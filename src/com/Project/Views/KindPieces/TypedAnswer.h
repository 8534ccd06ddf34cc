#pragma once

#include "platform/text/TextField.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Stage;
}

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

    // The boxes of a question, each with its accepted answers (the same order in both lists).
    using Boxes = std::vector<std::shared_ptr<platform::TextField>>;
    using Accepted = std::vector<std::vector<std::string>>;
    // Grades every box, as a question's result: 1 when all are right, 0 when none is, 2 otherwise
    // (BaseView::ResultOf). The keyboard goes first, with the focus on the stage: a graded answer
    // can no longer be edited. A wrong box is marked (MarkWrong).
    static int GradeAll(platform::Stage* stage, const Boxes& boxes, const Accepted& accepted);
    // Types each box's first accepted answer, as the learner would.
    static void TypeFirst(const Boxes& boxes, const Accepted& accepted);
    // The accepted answers of one of the boxes; nothing for another node.
    static std::optional<std::vector<std::string>> AnswersOf(const platform::Node* box, const Boxes& boxes,
                                                             const Accepted& accepted);
};
