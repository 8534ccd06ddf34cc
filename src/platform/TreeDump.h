#pragma once

#include "platform/Stage.h"

#include <string>

namespace platform {

// The state of a running app as one line of JSON: the stage size, the clock, the phone services'
// state and the display tree with stage-space bounds (text fields also with their shown text,
// whether they take input, their focus and their colour runs).
class TreeDump {
  public:
    static std::string json(Stage& stage);
    static std::string escape(const std::string& s);
};

} // namespace platform
