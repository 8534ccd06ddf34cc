#include "e2e/HeadlessRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <poll.h>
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

Session::Session(const std::string& size) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        if (chdir(GRAMMATICA_SOURCE_DIR) != 0) _exit(3);
        execl(GRAMMATICA_APP_BINARY, GRAMMATICA_APP_BINARY, "--headless", "--size", size.c_str(), "--seed",
              "11", "--script", "-", static_cast<char*>(nullptr));
        _exit(4);
    }
    close(in[0]);
    close(out[1]);
    toApp_ = in[1];
    fromApp_ = out[0];
}

Session::~Session() {
    finish();
}

void Session::send(const std::string& commands) {
    std::string text = commands.empty() || commands.back() == '\n' ? commands : commands + "\n";
    if (toApp_ >= 0 && write(toApp_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        close(toApp_);
        toApp_ = -1;
    }
}

std::string Session::dump() {
    send("dump -");
    std::string line;
    char c;
    pollfd p{fromApp_, POLLIN, 0};
    while (fromApp_ >= 0 && poll(&p, 1, 20000) > 0 && read(fromApp_, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

int Session::finish() {
    if (toApp_ >= 0) close(toApp_);
    toApp_ = -1;
    int status = -1;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    pid_ = -1;
    if (fromApp_ >= 0) close(fromApp_);
    fromApp_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace e2e
