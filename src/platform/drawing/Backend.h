#pragma once

#include "platform/drawing/ArtSymbol.h"
#include "platform/scene/Stage.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The picture of a stage as a backend draws it: written out as a PNG file (the script driver's
// screenshots).
class PictureWriter {
  public:
    virtual ~PictureWriter() = default;
    // Brings the picture up to date and writes it as PNG; false on failure.
    virtual bool writePng(Stage& stage, const std::string& path) = 0;
};

// What each drawing backend provides to the platform layer beside its canvas and text layouts.
// One backend is linked into a program (the desktop one, or the browser one); nothing above the
// platform layer knows which.
namespace backend {

// A symbol read from the SVG text of an artwork file; nullptr when it cannot be read.
std::shared_ptr<const ArtSymbol> makeSymbol(const std::string& name, const std::string& svg);
// A writer of the stage's picture.
std::unique_ptr<PictureWriter> makePictureWriter();
// Full Unicode case mapping of valid UTF-8 without zero bytes ("ß" to "SS").
std::string toUpper(std::string_view utf8);
std::string toLower(std::string_view utf8);

} // namespace backend
} // namespace platform
