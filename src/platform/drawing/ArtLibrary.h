#pragma once

#include "platform/drawing/ArtSymbol.h"
#include "platform/drawing/Artwork.h"

#include <map>
#include <memory>
#include <string>

namespace platform {

// The package's artwork, one SVG file per symbol name in "Ressources/art/". Symbols are read
// once and shared by every node that shows them.
class ArtLibrary {
  public:
    static ArtLibrary& instance();

    // A new node showing the symbol; a missing or broken symbol gives a visible placeholder and
    // one trace line, never a failure.
    std::shared_ptr<Artwork> create(const std::string& name);
    // The symbol itself, or nullptr when it cannot be read.
    std::shared_ptr<const ArtSymbol> symbol(const std::string& name);
    void clear();
    // Frees the rasters every symbol keeps, as a screen is left: the next screen makes its own.
    void dropCaches();

  private:
    std::map<std::string, std::shared_ptr<const ArtSymbol>> cache_;
};

} // namespace platform
