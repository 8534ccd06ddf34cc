#pragma once

#include "platform/scene/Loop.h"
#include "platform/scene/Node.h"
#include "platform/system/Package.h"
#include "platform/system/Runtime.h"
#include "platform/system/Services.h"
#include "platform/system/Trace.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace testing_support {

// A throw-away package folder: files are written under its Ressources/ and it becomes the
// package root until it goes away.
class TempPackage {
  public:
    TempPackage() {
        root_ = std::filesystem::temp_directory_path() /
                ("grammatica-test-" + std::to_string(getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Ressources" / "xml");
        previous_ = platform::Package::root();
        platform::Package::setRoot(root_.string());
    }
    ~TempPackage() {
        platform::Package::setRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void write(const std::string& packagePath, const std::string& content) const {
        auto p = root_ / packagePath;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    std::string root() const { return root_.string(); }

  private:
    static int& counter() {
        static int c = 0;
        return c;
    }
    std::filesystem::path root_;
    std::string previous_;
};

// Catches the debug trace for the duration of a test.
class TraceCatcher {
  public:
    TraceCatcher() {
        platform::Trace::setSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~TraceCatcher() { platform::Trace::setSink(nullptr); }
    bool contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// A node drawing a filled rectangle, placed and named: the stand-in for a control in tests.
inline std::shared_ptr<platform::Node> box(double x, double y, double w, double h,
                                           const std::string& name = "", std::uint32_t rgb = 0) {
    auto n = std::make_shared<platform::Node>();
    n->graphics().beginFill(rgb);
    n->graphics().drawRect(0, 0, w, h);
    n->setPosition(x, y);
    n->setName(name);
    return n;
}

// The package shipped with the app.
inline void useShippedPackage() {
    platform::Package::setRoot(GRAMMATICA_SOURCE_DIR);
}

// Runs posted tasks and timers until nothing is left to do, or a turn limit is reached.
inline void drainLoop(platform::Runtime& rt, int frames = 5) {
    for (int i = 0; i < frames; ++i)
        rt.frame();
}

} // namespace testing_support
