#pragma once

#include <functional>
#include <string>

namespace platform {

// The debug trace: diagnostics for developers and content authors, never shown to the learner.
// Lines go to standard error; tests may catch them instead.
class Trace {
  public:
    static void line(const std::string& text);
    // Replaces the output (nullptr: standard error again).
    static void setSink(std::function<void(const std::string&)> sink);
};

} // namespace platform
