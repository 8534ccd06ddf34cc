#include "platform/native/RsvgSymbol.h"

#include "platform/drawing/RenderCaches.h"

#include <cmath>

namespace platform {

namespace {
// A command button's fold animation passes through many scales; keep only the latest few.
constexpr std::size_t kMaxRasters = 4;
constexpr double kMaxRasterPixels = 4096.0 * 4096.0;
} // namespace

std::shared_ptr<RsvgSymbol> RsvgSymbol::fromData(const std::string& name, const std::string& svg) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        if (error) g_error_free(error);
        return nullptr;
    }
    gboolean hasW = FALSE, hasH = FALSE, hasViewBox = FALSE;
    RsvgLength w{}, h{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &w, &hasH, &h, &hasViewBox, &viewBox);
    Rect bounds;
    if (hasViewBox) {
        bounds = {viewBox.x, viewBox.y, viewBox.width, viewBox.height};
    } else {
        gdouble pw = 0, ph = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &pw, &ph)) {
            g_object_unref(handle);
            return nullptr;
        }
        bounds = {0, 0, pw, ph};
    }
    if (bounds.w <= 0 || bounds.h <= 0) {
        g_object_unref(handle);
        return nullptr;
    }
    return std::shared_ptr<RsvgSymbol>(new RsvgSymbol(name, handle, bounds));
}

RsvgSymbol::RsvgSymbol(std::string name, RsvgHandle* handle, Rect bounds)
    : name_(std::move(name)), handle_(handle), bounds_(bounds) {}

RsvgSymbol::~RsvgSymbol() {
    for (auto& r : rasters_)
        cairo_surface_destroy(r.surface);
    g_object_unref(handle_);
}

std::optional<Rect> RsvgSymbol::part(const std::string& id) const {
    // With the viewport equal to the drawing's own box, librsvg reports the part in the
    // drawing's coordinates.
    RsvgRectangle viewport{bounds_.x, bounds_.y, bounds_.w, bounds_.h};
    RsvgRectangle ink{}, logical{};
    GError* error = nullptr;
    std::string ref = "#" + id;
    if (!rsvg_handle_has_sub(handle_, ref.c_str())) return std::nullopt;
    if (!rsvg_handle_get_geometry_for_layer(handle_, ref.c_str(), &viewport, &ink, &logical, &error)) {
        if (error) g_error_free(error);
        return std::nullopt;
    }
    return Rect{logical.x, logical.y, logical.width, logical.height};
}

cairo_surface_t* RsvgSymbol::rasterFor(double sx, double sy) const {
    for (auto it = rasters_.begin(); it != rasters_.end(); ++it) {
        if (std::abs(it->sx - sx) < 1e-9 && std::abs(it->sy - sy) < 1e-9) {
            rasters_.splice(rasters_.begin(), rasters_, it);
            return rasters_.front().surface;
        }
    }
    // Measured before it is converted: a scale can be of any size.
    const double w = std::ceil(bounds_.w * sx), h = std::ceil(bounds_.h * sy);
    if (!(w > 0 && h > 0 && w * h <= kMaxRasterPixels)) return nullptr;
    const int pw = static_cast<int>(w), ph = static_cast<int>(h);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, -bounds_.x, -bounds_.y);
    RsvgRectangle viewport{bounds_.x, bounds_.y, bounds_.w, bounds_.h};
    rsvg_handle_render_document(handle_, cr, &viewport, nullptr);
    cairo_destroy(cr);
    rasters_.push_front({sx, sy, surface});
    while (rasters_.size() > kMaxRasters) {
        cairo_surface_destroy(rasters_.back().surface);
        rasters_.pop_back();
    }
    return surface;
}

void RsvgSymbol::dropCaches() const {
    for (auto& r : rasters_)
        cairo_surface_destroy(r.surface);
    rasters_.clear();
}

void RsvgSymbol::paint(cairo_t* cr) const {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double sx = m.xx, sy = m.yy;
    bool cacheable = RenderCaches::enabled() && sx > 0 && sy > 0 && m.xy == 0 && m.yx == 0;
    cairo_surface_t* raster = cacheable ? rasterFor(sx, sy) : nullptr;
    if (!raster) {
        RsvgRectangle viewport{bounds_.x, bounds_.y, bounds_.w, bounds_.h};
        rsvg_handle_render_document(handle_, cr, &viewport, nullptr);
        return;
    }
    double dx = bounds_.x, dy = bounds_.y;
    cairo_user_to_device(cr, &dx, &dy);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Whole device pixels keep the raster sharp.
    cairo_set_source_surface(cr, raster, std::round(dx), std::round(dy));
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace platform
