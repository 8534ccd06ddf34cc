#pragma once

#include "platform/drawing/ArtSymbol.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <list>
#include <memory>
#include <string>

namespace platform {

// An SVG drawing read by librsvg. Rasters are kept per drawing scale, so that a drawing that
// does not change is rasterised once per scale rather than at every frame.
class RsvgSymbol : public ArtSymbol {
  public:
    // Nullptr when the data is not a readable SVG drawing.
    static std::shared_ptr<RsvgSymbol> fromData(const std::string& name, const std::string& svg);
    ~RsvgSymbol() override;

    const std::string& name() const override { return name_; }
    Rect bounds() const override { return bounds_; }
    std::optional<Rect> part(const std::string& id) const override;
    void dropCaches() const override;
    std::size_t rasterCount() const { return rasters_.size(); }

    // Draws the symbol at the context's current transform: from a raster of that scale, placed
    // on whole device pixels, or as vectors when the transform is too large to cache.
    void paint(cairo_t* cr) const;

  private:
    RsvgSymbol(std::string name, RsvgHandle* handle, Rect bounds);
    cairo_surface_t* rasterFor(double sx, double sy) const;

    std::string name_;
    RsvgHandle* handle_;
    Rect bounds_;
    struct Raster {
        double sx;
        double sy;
        cairo_surface_t* surface;
    };
    mutable std::list<Raster> rasters_;
};

} // namespace platform
