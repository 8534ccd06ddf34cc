#pragma once

#include "platform/Geom.h"
#include "platform/Graphics.h"

#include <cstdint>

namespace platform {

class TextLayout;
class ArtSymbol;

struct DropShadow {
    double distance = 3;
    double angleDeg = 90; // 90: straight down
    std::uint32_t rgb = 0;
    double alpha = 0.5;
    double blurX = 3;
    double blurY = 3;
};

// What the display tree needs of a drawing backend. The tree's nodes draw through it only, so
// that another backend (a phone's, a browser canvas) can be put in place of the Cairo one.
class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void save() = 0;
    virtual void restore() = 0;
    // Appends a transform to the current one.
    virtual void transform(const Transform& t) = 0;
    virtual Transform currentTransform() const = 0;
    virtual void clipRect(const Rect& r) = 0;
    // Everything drawn between the two calls is composited at the given opacity.
    virtual void beginLayer() = 0;
    virtual void endLayer(double alpha) = 0;

    virtual void drawShape(const Shape& shape) = 0;
    virtual void drawShadow(const Rect& casting, const DropShadow& shadow) = 0;
    virtual void drawText(const TextLayout& layout, Point origin) = 0;
    virtual void drawArt(const ArtSymbol& symbol) = 0;
    // The sign of missing artwork: a crossed box.
    virtual void drawPlaceholder(const Rect& r) = 0;
};

} // namespace platform
