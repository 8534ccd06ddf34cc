#include "platform/web/CanvasKitCanvas.h"

#include "platform/web/CanvasKitBridge.h"
#include "platform/web/CanvasKitSymbol.h"
#include "platform/web/CanvasKitTextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {

CanvasKitCanvas::CanvasKitCanvas(double width, double height) {
    state_.push_back({Transform{}, Rect{0, 0, width, height}});
}

void CanvasKitCanvas::save() {
    state_.push_back(state_.back());
    gk_save();
}

void CanvasKitCanvas::restore() {
    // The first state is the surface's own: never taken away.
    if (state_.size() > 1) state_.pop_back();
    gk_restore();
}

void CanvasKitCanvas::transform(const Transform& t) {
    state_.back().transform = state_.back().transform * t;
    gk_concat(t.sx, t.sy, t.tx, t.ty);
}

void CanvasKitCanvas::clipRect(const Rect& r) {
    // Clips fall on whole device pixels, as the desktop backend's do.
    const Transform& m = state_.back().transform;
    Rect d = m.apply(r);
    const double l = std::round(d.x), t = std::round(d.y), rr = std::round(d.right()),
                 b = std::round(d.bottom());
    Rect device{l, t, std::max(0.0, rr - l), std::max(0.0, b - t)};
    state_.back().clip = state_.back().clip.intersected(device);
    const Transform inv = m.inverted();
    const Rect local = inv.apply(device);
    gk_clip_rect(local.x, local.y, local.w, local.h);
}

void CanvasKitCanvas::beginLayer(double alpha) {
    state_.push_back(state_.back());
    gk_begin_layer(alpha);
}

void CanvasKitCanvas::endLayer() {
    if (state_.size() > 1) state_.pop_back();
    gk_end_layer();
}

void CanvasKitCanvas::drawShape(const Shape& s) {
    const Rect& r = s.rect;
    const int fill = s.fill && s.kind != Shape::Kind::Polyline ? 1 : 0;
    const unsigned fillRgb = s.fill ? s.fill->rgb : 0;
    const double fillAlpha = s.fill ? s.fill->alpha : 0;
    const int stroke = s.stroke ? 1 : 0;
    const unsigned strokeRgb = s.stroke ? s.stroke->rgb : 0;
    const double strokeAlpha = s.stroke ? s.stroke->alpha : 0;
    const double thickness = s.stroke && s.stroke->thickness > 0 ? s.stroke->thickness : 1;
    switch (s.kind) {
    case Shape::Kind::Rect:
        gk_shape(0, r.x, r.y, r.w, r.h, 0, 0, fill, fillRgb, fillAlpha, stroke, strokeRgb, strokeAlpha,
                 thickness);
        break;
    case Shape::Kind::RoundRect:
        gk_shape(s.radiusX > 0 && s.radiusY > 0 ? 1 : 0, r.x, r.y, r.w, r.h, s.radiusX, s.radiusY, fill,
                 fillRgb, fillAlpha, stroke, strokeRgb, strokeAlpha, thickness);
        break;
    case Shape::Kind::Circle:
        // A circle of the box's width about the box's centre, as the desktop backend draws it.
        gk_shape(2, r.x, r.y + r.h / 2 - r.w / 2, r.w, r.w, 0, 0, fill, fillRgb, fillAlpha, stroke, strokeRgb,
                 strokeAlpha, thickness);
        break;
    case Shape::Kind::Polyline: {
        if (s.points.size() < 2 || !s.stroke) return;
        std::vector<double> xy;
        xy.reserve(s.points.size() * 2);
        for (const Point& p : s.points) {
            xy.push_back(p.x);
            xy.push_back(p.y);
        }
        gk_polyline(xy.data(), static_cast<int>(s.points.size()), strokeRgb, strokeAlpha, thickness);
        break;
    }
    }
}

void CanvasKitCanvas::drawShadow(const Rect& casting, const DropShadow& shadow) {
    // The same stacked rectangles as the desktop backend's box blur, so that both look alike.
    const double rad = shadow.angleDeg * M_PI / 180;
    const double dx = shadow.distance * std::cos(rad), dy = shadow.distance * std::sin(rad);
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(shadow.blurX, shadow.blurY))));
    const double share = shadow.alpha / steps;
    for (int i = 0; i < steps; ++i) {
        const double f = steps == 1 ? 0 : static_cast<double>(i) / (steps - 1) - 0.5;
        const double gx = -f * shadow.blurX, gy = -f * shadow.blurY;
        gk_shape(0, casting.x + dx - gx, casting.y + dy - gy, casting.w + 2 * gx, casting.h + 2 * gy, 0, 0, 1,
                 shadow.rgb, share, 0, 0, 0, 0);
    }
}

void CanvasKitCanvas::drawText(const TextLayout& layout, Point origin) {
    static_cast<const CanvasKitTextLayout&>(layout).paint(origin);
}

void CanvasKitCanvas::drawArt(const ArtSymbol& symbol) {
    static_cast<const CanvasKitSymbol&>(symbol).paint();
}

void CanvasKitCanvas::drawPlaceholder(const Rect& r) {
    gk_shape(0, r.x, r.y, r.w, r.h, 0, 0, 1, 0xFF00FF, 0.35, 1, 0x990099, 1, 2);
    const double cross[] = {r.x, r.y, r.right(), r.bottom()};
    const double other[] = {r.right(), r.y, r.x, r.bottom()};
    gk_polyline(cross, 2, 0x990099, 1, 2);
    gk_polyline(other, 2, 0x990099, 1, 2);
}

} // namespace platform
