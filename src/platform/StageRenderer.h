#pragma once

#include "platform/Stage.h"

#include <cairo.h>
#include <string>

namespace platform {

// Draws the whole stage with Cairo, for the window and for headless images alike.
class StageRenderer {
  public:
    // Paints the stage into the context, which covers the stage one pixel per stage unit.
    static void paint(Stage& stage, cairo_t* cr);
    // Draws the stage into a new image of its size and writes it as PNG; false on failure.
    static bool writePng(Stage& stage, const std::string& path);
};

} // namespace platform
