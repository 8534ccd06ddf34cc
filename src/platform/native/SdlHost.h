#pragma once

#include "platform/Runtime.h"

namespace platform {

// Runs the app in a window: SDL's events become the stage's finger, keys, typed text, size
// changes and activation, and the stage is drawn with Cairo straight into a streaming texture
// whenever something changed.
class SdlHost {
  public:
    // Width and height 0: portrait phone proportions fitting the screen.
    static int run(Runtime& runtime, int width, int height);
};

} // namespace platform
