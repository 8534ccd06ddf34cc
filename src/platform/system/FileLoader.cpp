/*
 * Posts each read to the loop; the task fills data_ before it dispatches the result, and drops out
 * if the loader is gone or has a newer request.
 */
#include "platform/system/FileLoader.h"

#include "platform/scene/Events.h"
#include "platform/scene/Loop.h"
#include "platform/system/Package.h"
#include "platform/system/Trace.h"

namespace platform {

FileLoader::~FileLoader() {
    *alive_ = false;
}

void FileLoader::load(const std::string& packagePath) {
    url_ = packagePath;
    data_.clear();
    // A new request replaces the one under way: only the latest is answered.
    std::uint64_t request = ++request_;
    std::weak_ptr<bool> alive = alive_;
    Loop::instance().post([this, alive, packagePath, request] {
        auto stillHere = alive.lock();
        // The flag comes first: request_ is a member and dies with the loader.
        if (!stillHere || !*stillHere || request != request_) return;
        auto text = Package::read(packagePath);
        Event e(text ? events::COMPLETE : events::IO_ERROR);
        if (text) {
            data_ = std::move(*text);
        } else {
            e.text = packagePath;
            // read() gives the same empty result for both failures, so resolve() tells a refused
            // path from an unreadable file.
            if (!Package::resolve(packagePath))
                Trace::line("[FileLoader] refused path outside the package's Ressources/: " + packagePath);
            else
                Trace::line("[FileLoader] cannot read " + packagePath);
        }
        dispatchEvent(e);
    });
}

} // namespace platform
