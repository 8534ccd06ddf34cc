/*
 * Draws one symbol as a scene node, or a placeholder box when the symbol is null, and gives layout
 * and hit testing the same choice of rectangle.
 */
#include "platform/drawing/Artwork.h"

namespace platform {

namespace {
// The size of the placeholder that stands for missing artwork.
constexpr Rect kPlaceholder{0, 0, 100, 100};
} // namespace

Artwork::Artwork(std::string symbolName, std::shared_ptr<const ArtSymbol> symbol)
    : symbolName_(std::move(symbolName)), symbol_(std::move(symbol)) {
    setName(symbolName_);
}

std::optional<Rect> Artwork::part(const std::string& id) const {
    return symbol_ ? symbol_->part(id) : std::nullopt;
}

void Artwork::drawContent(Canvas& canvas) const {
    if (symbol_)
        canvas.drawArt(*symbol_);
    else
        canvas.drawPlaceholder(kPlaceholder);
    // Comes after the artwork, so whatever the base node draws here lies on top of it.
    Node::drawContent(canvas);
}

Rect Artwork::contentBounds() const {
    Rect own = symbol_ ? symbol_->bounds() : kPlaceholder;
    return own.united(Node::contentBounds());
}

bool Artwork::hitContent(Point local) const {
    return contentBounds().contains(local);
}

} // namespace platform
