#pragma once

#include "platform/scene/Geom.h"

#include <optional>
#include <string>

namespace platform {

// One piece of artwork of the package, drawn by the backend at any scale. Its coordinates are
// the drawing's own: artwork drawn centred on its origin has a negative left and top.
class ArtSymbol {
  public:
    virtual ~ArtSymbol() = default;
    virtual const std::string& name() const = 0;
    virtual Rect bounds() const = 0;
    // The rectangle of a named part of a composite drawing, in the drawing's coordinates.
    virtual std::optional<Rect> part(const std::string& id) const = 0;
    // Drops what the drawing keeps to be drawn faster (its rasters); it is made again on use.
    virtual void dropCaches() const {}
};

} // namespace platform
