/*
 * Holds one factory pointer for the whole program and makes layouts through it; createLayout()
 * gives null while none is set.
 */
#include "platform/text/TextEngine.h"
#include "platform/text/TextLayout.h"

namespace platform {

namespace {
TextEngine::Factory& factory() {
    static TextEngine::Factory f = nullptr;
    return f;
}
} // namespace

std::unique_ptr<TextLayout> TextEngine::createLayout() {
    return factory() ? factory()() : nullptr;
}

void TextEngine::setFactory(Factory f) {
    factory() = f;
}

} // namespace platform
