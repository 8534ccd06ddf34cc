#include "platform/drawing/Backend.h"
#include "platform/native/RsvgSymbol.h"
#include "platform/native/StageRenderer.h"

#include <glib.h>

namespace platform::backend {

namespace {
class RendererWriter : public PictureWriter {
  public:
    bool writePng(Stage& stage, const std::string& path) override { return renderer_.writePng(stage, path); }

  private:
    StageRenderer renderer_;
};

std::string mapped(std::string_view utf8, gchar* (*map)(const gchar*, gssize)) {
    gchar* m = map(utf8.data(), static_cast<gssize>(utf8.size()));
    std::string out = m;
    g_free(m);
    return out;
}
} // namespace

std::shared_ptr<const ArtSymbol> makeSymbol(const std::string& name, const std::string& svg) {
    return RsvgSymbol::fromData(name, svg);
}

std::unique_ptr<PictureWriter> makePictureWriter() {
    return std::make_unique<RendererWriter>();
}

std::string toUpper(std::string_view utf8) {
    return mapped(utf8, g_utf8_strup);
}

std::string toLower(std::string_view utf8) {
    return mapped(utf8, g_utf8_strdown);
}

} // namespace platform::backend
