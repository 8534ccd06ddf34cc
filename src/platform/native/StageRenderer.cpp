#include "platform/native/StageRenderer.h"

#include "platform/native/CairoCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

StageRenderer::~StageRenderer() {
    if (surface_) cairo_surface_destroy(surface_);
}

void StageRenderer::paintArea(Stage& stage, cairo_t* cr, const Rect& area) {
    Rect covered;
    if (const Node* occluder = Node::findOpaqueLayer(stage, area, covered)) {
        // Within the picture that hides most of the area, draw only from that picture up; the
        // rest of the area (thin strips around it) is drawn in full.
        Rect inner = area.intersected(covered);
        cairo_save(cr);
        cairo_rectangle(cr, inner.x, inner.y, inner.w, inner.h);
        cairo_clip(cr);
        CairoCanvas canvas(cr);
        Node::renderAbove(stage, canvas, occluder);
        cairo_restore(cr);
        const Rect strips[] = {
            {area.x, area.y, area.w, inner.y - area.y},
            {area.x, inner.bottom(), area.w, area.bottom() - inner.bottom()},
            {area.x, inner.y, inner.x - area.x, inner.h},
            {inner.right(), inner.y, area.right() - inner.right(), inner.h},
        };
        for (const Rect& strip : strips)
            if (!strip.empty()) paintWhole(stage, cr, strip);
        return;
    }
    paintWhole(stage, cr, area);
}

void StageRenderer::paintWhole(Stage& stage, cairo_t* cr, const Rect& area) {
    cairo_save(cr);
    cairo_rectangle(cr, area.x, area.y, area.w, area.h);
    cairo_clip(cr);
    // The stage's own colour, under everything the app draws.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    CairoCanvas canvas(cr);
    stage.renderAll(canvas);
    cairo_restore(cr);
}

bool StageRenderer::fit(Stage& stage) {
    int w = static_cast<int>(std::lround(stage.stageWidth()));
    int h = static_cast<int>(std::lround(stage.stageHeight()));
    if (surface_ && cairo_image_surface_get_width(surface_) == w &&
        cairo_image_surface_get_height(surface_) == h)
        return false;
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(w, 1), std::max(h, 1));
    return true;
}

void StageRenderer::shift(const Stage::Shift& s) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    int w = cairo_image_surface_get_width(surface_), h = cairo_image_surface_get_height(surface_);
    int x0 = std::clamp(static_cast<int>(s.area.x), 0, w), y0 = std::clamp(static_cast<int>(s.area.y), 0, h);
    int x1 = std::clamp(static_cast<int>(s.area.right()), 0, w),
        y1 = std::clamp(static_cast<int>(s.area.bottom()), 0, h);
    // The rows and columns that stay inside the area once moved.
    int fromX = std::max(x0, x0 - s.dx), toX = std::min(x1, x1 - s.dx);
    int fromY = std::max(y0, y0 - s.dy), toY = std::min(y1, y1 - s.dy);
    if (fromX >= toX || fromY >= toY) return;
    auto bytes = static_cast<std::size_t>(toX - fromX) * 4;
    auto row = [&](int y) {
        std::memmove(data + static_cast<std::ptrdiff_t>(y + s.dy) * stride + (fromX + s.dx) * 4,
                     data + static_cast<std::ptrdiff_t>(y) * stride + fromX * 4, bytes);
    };
    // Rows are moved away from the side they go to, so that none is overwritten before it moves.
    if (s.dy > 0)
        for (int y = toY - 1; y >= fromY; --y)
            row(y);
    else
        for (int y = fromY; y < toY; ++y)
            row(y);
    cairo_surface_mark_dirty(surface_);
}

std::vector<Rect> StageRenderer::render(Stage& stage) {
    if (fit(stage)) stage.markDirty();
    std::vector<Stage::Shift> shifts = stage.takeShifts();
    for (const Stage::Shift& s : shifts)
        shift(s);
    std::vector<Rect> areas = stage.takeDamage();
    if (!areas.empty()) {
        cairo_t* cr = cairo_create(surface_);
        for (const Rect& a : areas)
            paintArea(stage, cr, a);
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
    }
    // The shifted pixels are new on the screen too.
    for (const Stage::Shift& s : shifts)
        areas.push_back(s.area);
    return areas;
}

void StageRenderer::renderAll(Stage& stage) {
    stage.markDirty();
    render(stage);
}

bool StageRenderer::writePng(Stage& stage, const std::string& path) {
    render(stage);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace platform
