#pragma once

#include "platform/scene/Geom.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class Canvas;

struct Fill {
    std::uint32_t rgb = 0;
    double alpha = 1;
};

struct Stroke {
    double thickness = 1;
    std::uint32_t rgb = 0;
    double alpha = 1;
};

// One vector shape with its fill and outline.
struct Shape {
    enum class Kind { Rect, RoundRect, Circle, Polyline };
    Kind kind = Kind::Rect;
    Rect rect;          // Rect, RoundRect; the bounding box of a Circle
    double radiusX = 0; // RoundRect corner radii
    double radiusY = 0;
    std::vector<Point> points; // Polyline
    std::optional<Fill> fill;
    std::optional<Stroke> stroke;
};

// The vector drawing of one node, in the style of a pen: choose a fill and a line style, then
// draw shapes with them. Shapes are drawn in order, under the node's children.
class Graphics {
  public:
    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1);
    void endFill();
    // A thickness below 0 switches the outline off.
    void lineStyle(double thickness = -1, std::uint32_t rgb = 0, double alpha = 1);
    void drawRect(double x, double y, double w, double h);
    // Corner ellipse given by its full width and height, as in a drawing editor.
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawCircle(double cx, double cy, double r);
    // Clears the drawing and fills one rectangle: the background of a screen, a bar, a box.
    void redrawRect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);

    const std::vector<Shape>& shapes() const { return shapes_; }
    bool empty() const { return shapes_.empty(); }
    // The drawn extent, outlines included.
    Rect bounds() const;
    bool hit(Point p) const;
    void draw(Canvas& canvas) const;

    // Called on every change, so that the owner can ask for a redraw.
    void setChangeHook(void (*hook)(void*), void* owner) {
        hook_ = hook;
        owner_ = owner;
    }

  private:
    void add(Shape s);
    void changed() {
        if (hook_) hook_(owner_);
    }

    std::vector<Shape> shapes_;
    std::optional<Fill> fill_;
    std::optional<Stroke> stroke_;
    bool penDown_ = false;
    // Where the pen is: a change of style starts a new line from there.
    Point pen_{};
    void (*hook_)(void*) = nullptr;
    void* owner_ = nullptr;
};

} // namespace platform
