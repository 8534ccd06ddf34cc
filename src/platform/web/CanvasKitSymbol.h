#pragma once

#include "platform/drawing/ArtSymbol.h"

#include <memory>
#include <string>

namespace platform {

class SvgDrawing;

// An artwork symbol for the browser backend: the SVG drawing, read by the app's own reader,
// recorded once into a CanvasKit picture and drawn from it at any scale.
class CanvasKitSymbol : public ArtSymbol {
  public:
    // Nullptr when the text is not an SVG drawing the reader can read.
    static std::shared_ptr<CanvasKitSymbol> fromData(const std::string& name, const std::string& svg);
    ~CanvasKitSymbol() override;

    const std::string& name() const override { return name_; }
    Rect bounds() const override;
    std::optional<Rect> part(const std::string& id) const override;

    // Draws the symbol in the canvas's current transform.
    void paint() const;

  private:
    CanvasKitSymbol() = default;
    void record() const;

    std::string name_;
    std::shared_ptr<const SvgDrawing> drawing_;
    mutable int picture_ = 0;
};

} // namespace platform
