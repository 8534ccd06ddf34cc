/*
 * Records pen-style drawing calls as a list of shapes and answers for them: their extent, whether
 * a point hits them, and their replay on a canvas. The fill and line style set beforehand are
 * copied into a shape as it is added, so a later change of style leaves earlier shapes alone.
 * Lines grow the last shape point by point, while the other shapes go in whole through one common
 * step. The change hook runs when the drawn result may have changed.
 */
#include "platform/drawing/Graphics.h"

#include "platform/drawing/Canvas.h"

#include <algorithm>

namespace platform {

void Graphics::clear() {
    shapes_.clear();
    fill_.reset();
    stroke_.reset();
    penDown_ = false;
    pen_ = {};
    changed();
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    fill_ = Fill{rgb, alpha};
    penDown_ = false;
}

void Graphics::endFill() {
    fill_.reset();
    penDown_ = false;
}

void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha) {
    if (thickness < 0)
        stroke_.reset();
    else
        stroke_ = Stroke{thickness, rgb, alpha};
    penDown_ = false;
}

void Graphics::add(Shape s) {
    s.fill = fill_;
    s.stroke = stroke_;
    shapes_.push_back(std::move(s));
    changed();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    Shape s;
    s.kind = Shape::Kind::Rect;
    s.rect = {x, y, w, h};
    add(std::move(s));
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
    Shape s;
    s.kind = Shape::Kind::RoundRect;
    s.rect = {x, y, w, h};
    // The ellipse's full size is halved and held to half the side: an ellipse 20 wide gives radius
    // 10 on a width of 50, but 6 on a width of 12.
    s.radiusX = std::min(ellipseW / 2, w / 2);
    // A negative height, the default, takes the ellipse's width.
    s.radiusY = std::min((ellipseH < 0 ? ellipseW : ellipseH) / 2, h / 2);
    add(std::move(s));
}

void Graphics::drawCircle(double cx, double cy, double r) {
    Shape s;
    s.kind = Shape::Kind::Circle;
    s.rect = {cx - r, cy - r, 2 * r, 2 * r};
    add(std::move(s));
}

void Graphics::redrawRect(double x, double y, double w, double h, std::uint32_t rgb, double alpha) {
    clear();
    beginFill(rgb, alpha);
    drawRect(x, y, w, h);
    endFill();
}

void Graphics::moveTo(double x, double y) {
    Shape s;
    s.kind = Shape::Kind::Polyline;
    s.points.push_back({x, y});
    s.stroke = stroke_;
    shapes_.push_back(std::move(s));
    penDown_ = true;
    pen_ = {x, y};
}

void Graphics::lineTo(double x, double y) {
    // With the pen up a new polyline starts where the pen was left, so a line style changed
    // halfway through takes effect from that point on.
    if (!penDown_) moveTo(pen_.x, pen_.y);
    pen_ = {x, y};
    Shape& s = shapes_.back();
    s.points.push_back({x, y});
    double l = x, t = y, rr = x, b = y;
    for (const Point& p : s.points) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        rr = std::max(rr, p.x);
        b = std::max(b, p.y);
    }
    s.rect = {l, t, rr - l, b - t};
    changed();
}

Rect Graphics::bounds() const {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    for (const Shape& s : shapes_) {
        // A lone move or a line without a stroke shows nothing, so it must not stretch the bounds.
        if (s.kind == Shape::Kind::Polyline && (s.points.size() < 2 || !s.stroke)) continue;
        double half = s.stroke ? s.stroke->thickness / 2 : 0;
        double sl = s.rect.x - half, st = s.rect.y - half;
        double sr = s.rect.right() + half, sb = s.rect.bottom() + half;
        if (!any) {
            l = sl, t = st, r = sr, b = sb;
            any = true;
        } else {
            l = std::min(l, sl), t = std::min(t, st), r = std::max(r, sr), b = std::max(b, sb);
        }
    }
    return any ? Rect{l, t, r - l, b - t} : Rect{};
}

namespace {
// Whether a point lies within half the thickness of a stroked line: a tap on a thin line on a
// phone is a tap on its stroke, not on the box around it.
bool nearPolyline(const Shape& s, Point p) {
    if (!s.stroke || s.points.size() < 2) return false;
    double half = s.stroke->thickness / 2;
    for (std::size_t i = 1; i < s.points.size(); ++i) {
        Point a = s.points[i - 1], b = s.points[i];
        double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        // t is the closest point's place along the segment, 0 at a and 1 at b; a segment of no
        // length is measured from a, which avoids a division by zero.
        double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
        if (ex * ex + ey * ey <= half * half) return true;
    }
    return false;
}
} // namespace

bool Graphics::hit(Point p) const {
    for (const Shape& s : shapes_) {
        if (s.kind == Shape::Kind::Polyline) {
            if (nearPolyline(s, p)) return true;
            continue;
        }
        if (!s.fill && !s.stroke) continue;
        double half = s.stroke ? s.stroke->thickness / 2 : 0;
        Rect r{s.rect.x - half, s.rect.y - half, s.rect.w + 2 * half, s.rect.h + 2 * half};
        // A circle is tested by distance from its centre, outline included: radius 10 with a
        // stroke 4 thick is hit up to 12 away.
        if (s.kind == Shape::Kind::Circle) {
            double rad = s.rect.w / 2 + half;
            double dx = p.x - (s.rect.x + s.rect.w / 2), dy = p.y - (s.rect.y + s.rect.h / 2);
            if (dx * dx + dy * dy <= rad * rad) return true;
        } else if (r.contains(p)) {
            return true;
        }
    }
    return false;
}

void Graphics::draw(Canvas& canvas) const {
    for (const Shape& s : shapes_)
        canvas.drawShape(s);
}

} // namespace platform
