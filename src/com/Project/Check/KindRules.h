#pragma once

#include "com/Project/Check/CheckReport.h"

#include <pugixml.hpp>
#include <string>

// The syntax of each exercise kind and the rules a question must keep to be playable, read with
// the kind's own parser: a question of typed answers has one to three pieces and well-formed
// alternatives, a sentence has its gaps or tiles and each names a reply, a list has its choices,
// a choice question has exactly one right proposal, a matching has its pairs.
class KindRules {
  public:
    // Checks one question of a file of the named kind, reporting at the question's element.
    static void Check(const std::string& kind, const pugi::xml_node& question, CheckReport& report);
    // An instruction says what the learner must do and the rule's one point: over this many
    // words, it pushes the question off a phone's screen.
    static constexpr int kMaxInstructionWords = 60;
    static void CheckInstruction(const pugi::xml_node& consigne, CheckReport& report);
    // The words of a text as it shows: its runs of letters or digits, markup left out.
    static int WordsOf(const std::string& html);
    // A text as a distractor is compared with a right answer: as it shows, without its spaces
    // (plain or no-break), its apostrophes all straight.
    static std::string Alike(const std::string& html);
};
