#include "platform/web/CanvasKitSymbol.h"

#include "platform/web/CanvasKitBridge.h"

namespace platform {

std::shared_ptr<CanvasKitSymbol> CanvasKitSymbol::fromData(const std::string&, const std::string&) {
    // The artwork reader is not part of this backend yet: every symbol shows as missing.
    return nullptr;
}

CanvasKitSymbol::~CanvasKitSymbol() {
    if (picture_) gk_free(picture_);
}

std::optional<Rect> CanvasKitSymbol::part(const std::string& id) const {
    auto it = parts_.find(id);
    if (it == parts_.end()) return std::nullopt;
    return it->second;
}

void CanvasKitSymbol::record() const {}

void CanvasKitSymbol::paint() const {
    if (!picture_) record();
    if (picture_) gk_picture_draw(picture_);
}

} // namespace platform
