#pragma once

#include "platform/drawing/ArtSymbol.h"
#include "platform/scene/Node.h"

#include <memory>

namespace platform {

// A node showing one piece of artwork, scaled by the node's own scale without blur. Setting its
// width or height sets that scale. The node carries its symbol's name.
class Artwork : public Node {
  public:
    Artwork(std::string symbolName, std::shared_ptr<const ArtSymbol> symbol);
    std::string className() const override { return "Artwork"; }

    const std::string& symbolName() const { return symbolName_; }
    bool missing() const { return !symbol_; }
    const ArtSymbol* symbol() const { return symbol_.get(); }
    // The rectangle of a named part, in this node's coordinates.
    std::optional<Rect> part(const std::string& id) const;

    void drawContent(Canvas& canvas) const override;
    Rect contentBounds() const override;
    bool hitContent(Point local) const override;

  private:
    std::string symbolName_;
    std::shared_ptr<const ArtSymbol> symbol_;
};

} // namespace platform
