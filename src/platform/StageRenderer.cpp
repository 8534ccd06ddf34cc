/*
 * Fills the context with white, has the stage draw over it through a canvas and then clears the
 * stage's dirty mark; the PNG route runs the same painting on an image surface it creates and
 * destroys itself.
 */
#include "platform/StageRenderer.h"

#include "platform/CairoCanvas.h"

#include <cmath>

namespace platform {

void StageRenderer::paint(Stage& stage, cairo_t* cr) {
    cairo_save(cr);
    // The stage's own colour, under everything the app draws.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    CairoCanvas canvas(cr);
    stage.renderAll(canvas);
    cairo_restore(cr);
    stage.clearDirty();
}

bool StageRenderer::writePng(Stage& stage, const std::string& path) {
    int w = static_cast<int>(std::lround(stage.stageWidth()));
    int h = static_cast<int>(std::lround(stage.stageHeight()));
    // A stage that rounds to no pixels gives false before any surface exists.
    if (w <= 0 || h <= 0) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    paint(stage, cr);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace platform
