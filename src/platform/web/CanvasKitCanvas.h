#pragma once

#include "platform/drawing/Canvas.h"

#include <vector>

namespace platform {

// The CanvasKit drawing backend: draws the tree onto the page's canvas (or into a recorded
// picture) through the calls of the script bridge. The transforms the tree uses scale and move
// only, so the current transform and clip are followed here rather than asked of CanvasKit.
class CanvasKitCanvas : public Canvas {
  public:
    // A canvas over the whole drawing surface, width × height device pixels.
    CanvasKitCanvas(double width, double height);

    void save() override;
    void restore() override;
    void transform(const Transform& t) override;
    Transform currentTransform() const override { return state_.back().transform; }
    void clipRect(const Rect& r) override;
    void beginLayer(double alpha) override;
    void endLayer() override;

    void drawShape(const Shape& shape) override;
    void drawShadow(const Rect& casting, const DropShadow& shadow) override;
    void drawText(const TextLayout& layout, Point origin) override;
    void drawArt(const ArtSymbol& symbol) override;
    void drawPlaceholder(const Rect& r) override;

    Rect clipExtents() const override { return state_.back().clip; }
    bool paintsStage() const override { return true; }
    // No pictures of subtrees: the tree draws them as they stand.
    std::shared_ptr<Layer> createLayer(int, int, bool) override { return nullptr; }
    std::unique_ptr<Canvas> layerCanvas(Layer&) override { return nullptr; }
    void drawLayer(const Layer&, int, int) override {}

  private:
    struct State {
        Transform transform;
        Rect clip;
    };
    std::vector<State> state_;
};

} // namespace platform
