/*
 * Plain geometry values for the display tree, in doubles. Transforms are multiplied along the
 * chain of parents, inverted to bring a stage point into a node's space, and applied to rectangles
 * to carry bounds between spaces.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
};

struct Size {
    double w = 0;
    double h = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    // The left and top edges are inside, the right and bottom ones outside, so two rectangles side
    // by side never both claim a point.
    bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool operator==(const Rect&) const = default;

    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& o) const {
        // A line, with one side zero and the other positive, still counts: {0,0,10,10} united with
        // {20,0,0,5} gives {0,0,20,10}.
        if (o.empty() && !(o.w == 0 && o.h > 0) && !(o.h == 0 && o.w > 0)) return *this;
        if (empty() && !(w == 0 && h > 0) && !(h == 0 && w > 0)) return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    Rect intersected(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
};

// An axis-aligned affine transform: scale, then translate. The display tree never rotates.
struct Transform {
    double sx = 1;
    double sy = 1;
    double tx = 0;
    double ty = 0;

    Point apply(Point p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    Rect apply(const Rect& r) const {
        Point a = apply(Point{r.x, r.y});
        Point b = apply(Point{r.right(), r.bottom()});
        // A negative scale swaps the corners: x 2 to 5 under sx -1 becomes x -5, width 3.
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // this ∘ inner: first inner, then this.
    Transform operator*(const Transform& inner) const {
        return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
    }
    Transform inverted() const {
        // A scale of 0 has no inverse; that axis then maps to 0 instead of dividing by zero.
        double ix = sx != 0 ? 1 / sx : 0;
        double iy = sy != 0 ? 1 / sy : 0;
        return {ix, iy, -tx * ix, -ty * iy};
    }
};

} // namespace platform
