#pragma once

#include "platform/text/TextLayout.h"

#include <memory>

namespace platform {

// Makes text layouts of the active backend: each backend registers its factory once at start
// (Pango on the desktop, CanvasKit's paragraphs in the browser).
class TextEngine {
  public:
    using Factory = std::unique_ptr<TextLayout> (*)();
    static std::unique_ptr<TextLayout> createLayout();
    static void setFactory(Factory f);
};

} // namespace platform
