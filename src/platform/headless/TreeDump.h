#pragma once

#include "platform/scene/Stage.h"

#include <string>

namespace platform {

// The state of a running app as one line of JSON: the stage size, the clock, the phone services'
// state and the display tree with stage-space bounds (controls also with their touch area, text
// fields with their shown text, whether they take input, their focus and their colour runs). Measures are
// kept to a hundredth of a unit; a text that is not valid UTF-8 is written with U+FFFD for its broken bytes.
//
// The text form shows the display tree for reading and for comparing with expected files: one
// line per visible node (a hidden node's subtree is left out), indented two spaces per depth:
//   Class[#name] x y w h ["shown text"] [touch x y w h]
// with the stage-space box rounded to whole units, for text fields the shown text quoted as a
// JSON string (breaks as \n, broken bytes as U+FFFD), and for a control its touch area
// (TouchTargets), 0 0 0 0 when none of it shows. A name made of anything but letters, digits,
// '_', '-' and '.' is quoted the same way. The JSON form gives a control's touch area as its
// member "touch" (x, y, w, h).
class TreeDump {
  public:
    static std::string json(Stage& stage);
    static std::string text(Stage& stage);
};

} // namespace platform
