#pragma once

#include "platform/system/Runtime.h"

#include <chrono>

namespace platform {

// For measuring a window's drawing: a trace line for every frame shown (when it reached the
// screen, how many pixels, how long drawing and sending it took), and the naive way of drawing
// (every frame that changes anything drawn whole, from scratch, no caches).
struct WindowMeasure {
    bool traceFrames = false;
    bool naiveRedraw = false;
};

// Runs the app in a window: SDL's events become the stage's finger, keys, typed text, size
// changes and activation, and the stage is drawn with Cairo and its redrawn areas copied to the
// window's own surface whenever something changed.
class SdlHost {
  public:
    // Width and height 0: portrait phone proportions fitting the screen. started: the process's
    // start, from which the first pictures are timed in the trace.
    static int run(Runtime& runtime, int width, int height,
                   std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now(),
                   WindowMeasure measure = {});
};

} // namespace platform
