/*
 * Passes each line to the installed function, or to standard error with a newline added while none
 * is set; both methods share one function-local static.
 */
#include "platform/system/Trace.h"

#include <cstdio>

namespace platform {

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
} // namespace

void Trace::line(const std::string& text) {
    if (sink())
        sink()(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

void Trace::setSink(std::function<void(const std::string&)> s) {
    sink() = std::move(s);
}

} // namespace platform
