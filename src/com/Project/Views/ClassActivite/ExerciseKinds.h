#pragma once

#include "com/Project/Views/ClassActivite/BaseView.h"

#include <array>
#include <memory>
#include <pugixml.hpp>
#include <string>

// Creates an exercise view from the class name that the menu file gives a rule.
class ExerciseKinds {
  public:
    // The twelve kinds' class names.
    static const std::array<const char*, 12> NAMES;

    // A new view of the named kind for the parsed exercise file; nullptr for a name that names no
    // kind, or a kind this build cannot play yet.
    static std::shared_ptr<BaseView> create(const std::string& classname,
                                            std::shared_ptr<pugi::xml_document> xml);
    static bool isKind(const std::string& classname);
};
