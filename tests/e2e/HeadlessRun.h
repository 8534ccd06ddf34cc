#pragma once

#include <string>

namespace e2e {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the app headless with a script given as text and extra arguments, from the source root.
RunResult runHeadless(const std::string& script, const std::string& args = "--size 1080x1920");

} // namespace e2e
