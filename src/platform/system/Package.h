#pragma once

#include <optional>
#include <string>

namespace platform {

// The app's own package: the folder that holds "Ressources/". Content is only ever read from
// inside "Ressources/"; a path that would lead elsewhere is refused.
class Package {
  public:
    static void setRoot(const std::string& folder);
    static const std::string& root();
    // Finds the package from the executable's location or the working folder; true on success.
    static bool locate(const std::string& executablePath);
    // The file system path of a package path such as "Ressources/xml/menu.xml", or nothing when
    // the path is absolute, holds a ".." part, or does not lie inside "Ressources/".
    static std::optional<std::string> resolve(const std::string& packagePath);
    // The largest content file the app reads: larger ones are refused with a trace line.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    // Reads a whole file of the package; nothing when it is refused (outside the package, not a
    // plain file, larger than kMaxFileBytes) or unreadable.
    static std::optional<std::string> read(const std::string& packagePath);
    // Opens a file for reading, every check made on the open file: a plain file that lies inside
    // `folder` (a link in its place, or on its way, that leads elsewhere is refused). The open
    // file's descriptor, which the caller closes, or -1 when it is refused or cannot be opened.
    static int openInside(const std::string& path, const std::string& folder);
};

} // namespace platform
