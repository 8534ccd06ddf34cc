#pragma once

#include "platform/system/Runtime.h"

namespace platform {

// Runs the app in a browser page: the page's pointer, keys, typed text (through a hidden input
// box that asks the phone's keyboard for no capitals, correction or suggestions), size, back
// gesture and visibility become the stage's input, and the stage is drawn on the page's canvas
// through CanvasKit at every frame that changes something. In test mode the clock is virtual
// and the page's tests drive the app with the script driver's commands.
class WebHost {
  public:
    // Starts the loop and returns; the browser calls back from then on.
    // measure: every frame shown is reported to the page with its cost and its number of nodes.
    static void start(Runtime& runtime, bool testMode, bool measure = false);
};

} // namespace platform
