#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

// The most an exercise file may hold, beyond what a phone screen can use: more questions than a
// run can ask, a question longer than a screen can show, more choices than it can offer. The
// activity leaves out what goes beyond, with one trace line each, and the content check reports
// it as a fault.
class ContentLimits {
  public:
    static constexpr int kMaxQuestions = 50;
    // Characters (code points) of a question's texts, its children's included.
    static constexpr std::size_t kMaxQuestionChars = 4000;
    // Elements inside one question: proposals, replies, pairs, tiles; and the tiles written in a
    // text: those of a sentence to put in order, those of an ordered insertion with its others;
    // and the gaps of a sentence (lists, typed boxes, drop places).
    static constexpr int kMaxChoices = 16;
    // Characters of the texts around the questions: a title (the app's, an exercise's), an
    // instruction, a text of the message table; and of any attribute's value (a rule's title in
    // the menu, a question's end mark, an id).
    static constexpr std::size_t kMaxTitleChars = 200;
    static constexpr std::size_t kMaxInstructionChars = 1500;
    static constexpr std::size_t kMaxMessageChars = 4000;
    static constexpr std::size_t kMaxAttributeChars = 200;

    // Why a question of a file of the named kind goes beyond the limits ("a question of N
    // characters, more than 4000"), or nothing when it keeps within them.
    static std::string Refusal(const pugi::xml_node& question, const std::string& kind = {});
    // Leaves out of an exercise file the questions that go beyond the limits and those after the
    // most a file may hold, tracing one line for each (naming `file` and the limit).
    static void Apply(pugi::xml_document& doc, const std::string& file, const std::string& kind = {});

    // A text or an attribute of a content file beyond its limit, outside the questions (whose
    // attributes count in their own refusal): what it was, and where it stood in the file.
    struct Excess {
        std::ptrdiff_t offset;
        std::string why; // "a title of N characters, more than 200"
    };
    // Empties the titles, instructions and message texts beyond their limits and removes the
    // attributes beyond theirs, in any content file; what was left out, in the order of the file.
    static std::vector<Excess> TrimFrame(pugi::xml_document& doc);
};
