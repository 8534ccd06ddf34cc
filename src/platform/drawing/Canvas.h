#pragma once

#include "platform/drawing/Graphics.h"
#include "platform/scene/Geom.h"

#include <cstdint>
#include <memory>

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

// A cached picture of a subtree, in device pixels, made and drawn by the backend.
class Layer {
  public:
    virtual ~Layer() = default;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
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
    virtual void beginLayer(double alpha) = 0;
    virtual void endLayer() = 0;

    virtual void drawShape(const Shape& shape) = 0;
    virtual void drawShadow(const Rect& casting, const DropShadow& shadow) = 0;
    virtual void drawText(const TextLayout& layout, Point origin) = 0;
    virtual void drawArt(const ArtSymbol& symbol) = 0;
    // The sign of missing artwork: a crossed box.
    virtual void drawPlaceholder(const Rect& r) = 0;

    // The drawable area left by the clips, in device pixels.
    virtual Rect clipExtents() const = 0;
    // Whether device pixels are stage pixels (false while drawing into a layer).
    virtual bool paintsStage() const = 0;
    // A new layer of that many pixels; opaque layers have no transparency.
    virtual std::shared_ptr<Layer> createLayer(int width, int height, bool opaque) = 0;
    // A canvas drawing into the layer, starting from the identity transform.
    virtual std::unique_ptr<Canvas> layerCanvas(Layer& layer) = 0;
    // Draws the layer with its top-left pixel at a device position, within the current clip.
    virtual void drawLayer(const Layer& layer, int deviceX, int deviceY) = 0;
};

} // namespace platform
