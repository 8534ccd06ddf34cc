#pragma once

#include "platform/drawing/Canvas.h"

#include <cairo.h>
#include <vector>

namespace platform {

// The Cairo drawing backend: the same code draws into the window's texture and into images.
class CairoCanvas : public Canvas {
  public:
    explicit CairoCanvas(cairo_t* cr, bool paintsStage = true) : cr_(cr), paintsStage_(paintsStage) {}

    void save() override { cairo_save(cr_); }
    void restore() override { cairo_restore(cr_); }
    void transform(const Transform& t) override;
    Transform currentTransform() const override;
    void clipRect(const Rect& r) override;
    void beginLayer(double alpha) override;
    void endLayer() override;

    void drawShape(const Shape& shape) override;
    void drawShadow(const Rect& casting, const DropShadow& shadow) override;
    void drawText(const TextLayout& layout, Point origin) override;
    void drawArt(const ArtSymbol& symbol) override;
    void drawPlaceholder(const Rect& r) override;

    Rect clipExtents() const override;
    bool paintsStage() const override { return paintsStage_; }
    std::shared_ptr<Layer> createLayer(int width, int height, bool opaque) override;
    std::unique_ptr<Canvas> layerCanvas(Layer& layer) override;
    void drawLayer(const Layer& layer, int deviceX, int deviceY) override;

    cairo_t* context() const { return cr_; }

  private:
    void setColor(std::uint32_t rgb, double alpha);
    cairo_t* cr_;
    bool paintsStage_;
    // The opacity of each group begun and not yet ended.
    std::vector<double> layerAlphas_;
};

// A layer held in a Cairo image surface.
class CairoLayer : public Layer {
  public:
    CairoLayer(int width, int height, bool opaque);
    ~CairoLayer() override;
    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    bool opaque() const { return opaque_; }
    cairo_surface_t* surface() const { return surface_; }

  private:
    int width_, height_;
    bool opaque_;
    cairo_surface_t* surface_;
};

// A canvas that owns the Cairo context it draws with (a layer's).
class OwningCairoCanvas : public CairoCanvas {
  public:
    explicit OwningCairoCanvas(cairo_surface_t* target);
    ~OwningCairoCanvas() override;
};

} // namespace platform
