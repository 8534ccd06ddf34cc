#include "platform/native/CairoCanvas.h"

#include "platform/native/PangoTextLayout.h"
#include "platform/native/RsvgSymbol.h"

#include <cmath>

namespace platform {

void CairoCanvas::transform(const Transform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.sx, 0, 0, t.sy, t.tx, t.ty);
    cairo_transform(cr_, &m);
}

Transform CairoCanvas::currentTransform() const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return {m.xx, m.yy, m.x0, m.y0};
}

void CairoCanvas::clipRect(const Rect& r) {
    // Clips fall on whole device pixels: a clip with fractional edges makes every later drawing
    // go through a mask, at several times the cost, for an edge no one can see.
    Rect d = currentTransform().apply(r);
    double l = std::round(d.x), t = std::round(d.y), rr = std::round(d.right()), b = std::round(d.bottom());
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_rectangle(cr_, l, t, rr - l, b - t);
    cairo_restore(cr_);
    cairo_clip(cr_);
}

void CairoCanvas::beginLayer(double alpha) {
    layerAlphas_.push_back(alpha);
    cairo_push_group(cr_);
}

void CairoCanvas::endLayer() {
    if (layerAlphas_.empty()) return;
    const double alpha = layerAlphas_.back();
    layerAlphas_.pop_back();
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, alpha);
}

void CairoCanvas::setColor(std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr_, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                          (rgb & 0xFF) / 255.0, alpha);
}

void CairoCanvas::drawShape(const Shape& s) {
    cairo_new_path(cr_);
    const Rect& r = s.rect;
    switch (s.kind) {
    case Shape::Kind::Rect:
        cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
        break;
    case Shape::Kind::RoundRect: {
        double rx = s.radiusX, ry = s.radiusY;
        if (rx <= 0 || ry <= 0) {
            cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
            break;
        }
        // Each corner is a quarter ellipse: draw a unit circle arc in a scaled space.
        auto corner = [&](double cx, double cy, double from, double to) {
            cairo_save(cr_);
            cairo_translate(cr_, cx, cy);
            cairo_scale(cr_, rx, ry);
            cairo_arc(cr_, 0, 0, 1, from, to);
            cairo_restore(cr_);
        };
        corner(r.right() - rx, r.y + ry, -M_PI / 2, 0);
        corner(r.right() - rx, r.bottom() - ry, 0, M_PI / 2);
        corner(r.x + rx, r.bottom() - ry, M_PI / 2, M_PI);
        corner(r.x + rx, r.y + ry, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr_);
        break;
    }
    case Shape::Kind::Circle:
        cairo_arc(cr_, r.x + r.w / 2, r.y + r.h / 2, r.w / 2, 0, 2 * M_PI);
        break;
    case Shape::Kind::Polyline:
        if (s.points.size() < 2) return;
        cairo_move_to(cr_, s.points[0].x, s.points[0].y);
        for (std::size_t i = 1; i < s.points.size(); ++i)
            cairo_line_to(cr_, s.points[i].x, s.points[i].y);
        break;
    }
    if (s.fill && s.kind != Shape::Kind::Polyline) {
        setColor(s.fill->rgb, s.fill->alpha);
        cairo_fill_preserve(cr_);
    }
    if (s.stroke) {
        setColor(s.stroke->rgb, s.stroke->alpha);
        cairo_set_line_width(cr_, s.stroke->thickness > 0 ? s.stroke->thickness : 1);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr_);
    }
    cairo_new_path(cr_);
}

void CairoCanvas::drawShadow(const Rect& casting, const DropShadow& shadow) {
    double rad = shadow.angleDeg * M_PI / 180;
    double dx = shadow.distance * std::cos(rad), dy = shadow.distance * std::sin(rad);
    // A box blur of a rectangle: stacked rectangles shrinking from the blurred outer edge to the
    // inner one, each adding an equal share of the opacity, give the linear fall-off of the edges.
    int steps = std::max(1, static_cast<int>(std::ceil(std::max(shadow.blurX, shadow.blurY))));
    double share = shadow.alpha / steps;
    for (int i = 0; i < steps; ++i) {
        double f = steps == 1 ? 0 : static_cast<double>(i) / (steps - 1) - 0.5;
        double gx = -f * shadow.blurX, gy = -f * shadow.blurY;
        setColor(shadow.rgb, share);
        cairo_rectangle(cr_, casting.x + dx - gx, casting.y + dy - gy, casting.w + 2 * gx,
                        casting.h + 2 * gy);
        cairo_fill(cr_);
    }
}

void CairoCanvas::drawText(const TextLayout& layout, Point origin) {
    static_cast<const PangoTextLayout&>(layout).paint(cr_, origin);
}

void CairoCanvas::drawArt(const ArtSymbol& symbol) {
    static_cast<const RsvgSymbol&>(symbol).paint(cr_);
}

void CairoCanvas::drawPlaceholder(const Rect& r) {
    cairo_save(cr_);
    cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
    cairo_set_source_rgba(cr_, 1, 0, 1, 0.35);
    cairo_fill_preserve(cr_);
    cairo_set_source_rgb(cr_, 0.6, 0, 0.6);
    cairo_set_line_width(cr_, 2);
    cairo_stroke(cr_);
    cairo_move_to(cr_, r.x, r.y);
    cairo_line_to(cr_, r.right(), r.bottom());
    cairo_move_to(cr_, r.right(), r.y);
    cairo_line_to(cr_, r.x, r.bottom());
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

} // namespace platform

namespace platform {

Rect CairoCanvas::clipExtents() const {
    double x1, y1, x2, y2;
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    cairo_restore(cr_);
    return {x1, y1, x2 - x1, y2 - y1};
}

std::shared_ptr<Layer> CairoCanvas::createLayer(int width, int height, bool opaque) {
    auto layer = std::make_shared<CairoLayer>(width, height, opaque);
    if (cairo_surface_status(layer->surface()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return layer;
}

std::unique_ptr<Canvas> CairoCanvas::layerCanvas(Layer& layer) {
    return std::make_unique<OwningCairoCanvas>(static_cast<CairoLayer&>(layer).surface());
}

void CairoCanvas::drawLayer(const Layer& layer, int deviceX, int deviceY) {
    const auto& l = static_cast<const CairoLayer&>(layer);
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    // An opaque layer has no alpha: blending it is a plain copy, and pixman's blending path for
    // it is faster than its copying one.
    cairo_set_source_surface(cr_, l.surface(), deviceX, deviceY);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

CairoLayer::CairoLayer(int width, int height, bool opaque)
    : width_(width), height_(height), opaque_(opaque),
      surface_(cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height)) {
}

CairoLayer::~CairoLayer() {
    cairo_surface_destroy(surface_);
}

OwningCairoCanvas::OwningCairoCanvas(cairo_surface_t* target) : CairoCanvas(cairo_create(target), false) {}

OwningCairoCanvas::~OwningCairoCanvas() {
    cairo_destroy(context());
}

} // namespace platform
