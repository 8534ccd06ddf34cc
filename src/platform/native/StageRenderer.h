#pragma once

#include "platform/scene/Stage.h"

#include <cairo.h>
#include <string>
#include <vector>

namespace platform {

// Keeps the picture of the stage in an image and brings it up to date by drawing again only the
// areas that changed since the last frame. The window and headless runs draw through it alike.
class StageRenderer {
  public:
    StageRenderer() = default;
    StageRenderer(const StageRenderer&) = delete;
    StageRenderer& operator=(const StageRenderer&) = delete;
    ~StageRenderer();

    // Draws what changed; returns the stage rectangles that were drawn again.
    std::vector<Rect> render(Stage& stage);
    // Draws the whole stage again, whatever changed.
    void renderAll(Stage& stage);
    cairo_surface_t* surface() const { return surface_; }
    // Brings the picture up to date and writes it as PNG; false on failure.
    bool writePng(Stage& stage, const std::string& path);

    // Draws one area of the stage into a context that covers the stage one pixel per unit.
    static void paintArea(Stage& stage, cairo_t* cr, const Rect& area);

  private:
    static void paintWhole(Stage& stage, cairo_t* cr, const Rect& area);
    void shift(const Stage::Shift& s);
    bool fit(Stage& stage);
    cairo_surface_t* surface_ = nullptr;
};

} // namespace platform
