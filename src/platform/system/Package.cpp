#include "platform/system/Package.h"

#include "platform/system/Trace.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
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

namespace {
// Closes a file descriptor when it goes.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

// Whether the file open on `fd` lies inside `folder`: what the system says the open file is, not
// what its path led to before it was opened (a link put in its place meanwhile). Where the system
// cannot say, the check of the path stands.
bool liesInside(int fd, const fs::path& path, const std::string& folder) {
    std::error_code ec;
    fs::path opened = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    if (ec) opened = fs::weakly_canonical(path, ec);
    if (ec) return false;
    fs::path base = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    auto [b, o] = std::mismatch(base.begin(), base.end(), opened.begin(), opened.end());
    return b == base.end();
}
} // namespace

int Package::openInside(const std::string& path, const std::string& folder) {
    // No blocking on anything that is not a plain file.
    OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (file.fd < 0) return -1;
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || !liesInside(file.fd, path, folder)) return -1;
    return std::exchange(file.fd, -1);
}

std::optional<std::string> Package::read(const std::string& packagePath) {
    auto path = resolve(packagePath);
    if (!path) return std::nullopt;
    // Opened once; every check is made on the open file.
    OpenFile file{openInside(*path, root() + "/Ressources")};
    if (file.fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return std::nullopt;
    auto tooLarge = [&](long long bytes) {
        Trace::line("[Package] " + packagePath + " holds " + std::to_string(bytes) + " bytes, more than " +
                    std::to_string(kMaxFileBytes) + ": not read");
        return std::nullopt;
    };
    if (st.st_size > static_cast<off_t>(kMaxFileBytes)) return tooLarge(st.st_size);
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // A file that grew while it was read is held to the same limit.
        if (text.size() > kMaxFileBytes) return tooLarge(static_cast<long long>(text.size()));
    }
    return text;
}

} // namespace platform
