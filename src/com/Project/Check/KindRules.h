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
};
