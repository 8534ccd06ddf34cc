#pragma once

#include <string>
#include <sys/types.h>

namespace e2e {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the app headless with a script given as text and extra arguments, from the source root.
RunResult runHeadless(const std::string& script, const std::string& args = "--size 1080x1920");

// The app run headless with commands sent one at a time (--script -), so that a test can decide
// its next step from what the app shows.
class Session {
  public:
    explicit Session(const std::string& size = "1080x1920");
    ~Session();
    void send(const std::string& commands);
    // Sends "dump -" and returns the answer, one JSON document.
    std::string dump();
    // Closes the input and waits for the app; its exit status.
    int finish();

  private:
    int toApp_ = -1, fromApp_ = -1, pid_ = -1;
};

} // namespace e2e
