#include "platform/drawing/ArtLibrary.h"

#include "platform/drawing/Backend.h"
#include "platform/system/Package.h"
#include "platform/system/Trace.h"

namespace platform {

ArtLibrary& ArtLibrary::instance() {
    static ArtLibrary lib;
    return lib;
}

std::shared_ptr<const ArtSymbol> ArtLibrary::symbol(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    std::shared_ptr<const ArtSymbol> sym;
    // A symbol name is a plain file name: nothing that could lead elsewhere in the package.
    bool plain =
        !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    if (!plain) {
        Trace::line("[ArtLibrary] not a symbol name: " + name);
    } else if (auto data = Package::read("Ressources/art/" + name + ".svg")) {
        sym = backend::makeSymbol(name, *data);
        if (!sym) Trace::line("[ArtLibrary] unreadable artwork: Ressources/art/" + name + ".svg");
    } else {
        Trace::line("[ArtLibrary] missing artwork: Ressources/art/" + name + ".svg");
    }
    cache_[name] = sym; // remembered also when missing, so that the trace appears once
    return sym;
}

std::shared_ptr<Artwork> ArtLibrary::create(const std::string& name) {
    return std::make_shared<Artwork>(name, symbol(name));
}

void ArtLibrary::clear() {
    cache_.clear();
}

void ArtLibrary::dropCaches() {
    for (const auto& [name, symbol] : cache_)
        if (symbol) symbol->dropCaches();
}

} // namespace platform
