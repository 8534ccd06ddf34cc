#include "platform/drawing/Backend.h"
#include "platform/web/CanvasKitBridge.h"
#include "platform/web/CanvasKitSymbol.h"

#include <cstdlib>

namespace platform::backend {

namespace {
class CanvasPictureWriter : public PictureWriter {
  public:
    // The page's canvas shows the stage as last drawn: the host draws after every command.
    bool writePng(Stage&, const std::string& path) override { return gk_write_png(path.c_str()) != 0; }
};

std::string mapped(std::string_view utf8, int upper) {
    const std::string text(utf8);
    char* m = gk_case_map(text.c_str(), upper);
    if (!m) return text;
    std::string out = m;
    std::free(m);
    return out;
}
} // namespace

std::shared_ptr<const ArtSymbol> makeSymbol(const std::string& name, const std::string& svg) {
    return CanvasKitSymbol::fromData(name, svg);
}

std::unique_ptr<PictureWriter> makePictureWriter() {
    return std::make_unique<CanvasPictureWriter>();
}

std::string toUpper(std::string_view utf8) {
    return mapped(utf8, 1);
}

std::string toLower(std::string_view utf8) {
    return mapped(utf8, 0);
}

} // namespace platform::backend
