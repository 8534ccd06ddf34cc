#include "e2e/HeadlessRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

namespace {
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

RunResult runHeadless(const std::string& script, const std::string& args) {
    auto dir = std::filesystem::temp_directory_path() / ("grammatica-e2e-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    static int n = 0;
    std::string tag = std::to_string(n++);
    auto scriptFile = dir / ("script" + tag + ".txt");
    auto outFile = dir / ("out" + tag + ".txt");
    auto errFile = dir / ("err" + tag + ".txt");
    std::ofstream(scriptFile) << script;
    std::string cmd = std::string("cd '") + GRAMMATICA_SOURCE_DIR + "' && '" + GRAMMATICA_APP_BINARY +
                      "' --headless " + args + " --script '" + scriptFile.string() + "' >'" +
                      outFile.string() + "' 2>'" + errFile.string() + "'";
    int raw = std::system(cmd.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(outFile);
    r.err = slurp(errFile);
    return r;
}

} // namespace e2e
