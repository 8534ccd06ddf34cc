#include "platform/Package.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {
std::string& rootFolder() {
    static std::string r = ".";
    return r;
}

bool holdsContent(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p / "Ressources" / "xml", ec);
}
} // namespace

void Package::setRoot(const std::string& folder) {
    rootFolder() = folder;
}

const std::string& Package::root() {
    return rootFolder();
}

bool Package::locate(const std::string& executablePath) {
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
    std::vector<fs::path> candidates;
    if (!ec) {
        for (fs::path p = exe.parent_path(); !p.empty(); p = p.parent_path()) {
            candidates.push_back(p);
            if (p == p.root_path()) break;
        }
    }
    candidates.push_back(fs::current_path(ec));
    candidates.push_back(GRAMMATICA_SOURCE_DIR);
    for (const auto& c : candidates) {
        if (holdsContent(c)) {
            setRoot(c.string());
            return true;
        }
    }
    return false;
}

std::optional<std::string> Package::resolve(const std::string& packagePath) {
    if (packagePath.empty() || packagePath.find('\0') != std::string::npos) return std::nullopt;
    fs::path rel(packagePath);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    auto it = rel.begin();
    if (it == rel.end() || *it != "Ressources") return std::nullopt;
    for (const auto& part : rel)
        if (part == ".." || part == ".") return std::nullopt;
    if (packagePath.find('\\') != std::string::npos) return std::nullopt;
    fs::path full = fs::path(root()) / rel;
    // A link inside the package must not lead outside it either.
    std::error_code ec;
    fs::path base = fs::weakly_canonical(fs::path(root()) / "Ressources", ec);
    fs::path real = fs::weakly_canonical(full, ec);
    if (ec) return std::nullopt;
    auto [b, r] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    if (b != base.end()) return std::nullopt;
    return full.string();
}

std::optional<std::string> Package::read(const std::string& packagePath) {
    auto path = resolve(packagePath);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

} // namespace platform
