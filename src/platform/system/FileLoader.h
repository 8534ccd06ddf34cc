#pragma once

#include "platform/scene/EventDispatcher.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Reads a text file of the app's package without blocking the caller: load() returns at once,
// and "complete" (with the text in data()) or "ioError" follows on a later turn of the loop.
// A path outside "Ressources/" is refused with "ioError".
class FileLoader : public EventDispatcher {
  public:
    FileLoader() = default;
    ~FileLoader() override;
    void load(const std::string& packagePath);
    const std::string& url() const { return url_; }
    const std::string& data() const { return data_; }

  private:
    std::string url_;
    std::string data_;
    std::uint64_t request_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace platform
