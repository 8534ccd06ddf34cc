#pragma once

#include "platform/Canvas.h"

#include <cairo.h>

namespace platform {

// The Cairo drawing backend: the same code draws into the window's texture and into images.
class CairoCanvas : public Canvas {
  public:
    explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}

    void save() override { cairo_save(cr_); }
    void restore() override { cairo_restore(cr_); }
    void transform(const Transform& t) override;
    Transform currentTransform() const override;
    void clipRect(const Rect& r) override;
    void beginLayer() override { cairo_push_group(cr_); }
    void endLayer(double alpha) override;

    void drawShape(const Shape& shape) override;
    void drawShadow(const Rect& casting, const DropShadow& shadow) override;
    void drawText(const TextLayout& layout, Point origin) override;
    void drawArt(const ArtSymbol& symbol) override;
    void drawPlaceholder(const Rect& r) override;

    cairo_t* context() const { return cr_; }

  private:
    void setColor(std::uint32_t rgb, double alpha);
    cairo_t* cr_;
};

} // namespace platform
