#pragma once

#include "platform/system/Runtime.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class PictureWriter;

// Plays a script of user actions and checks against a running app on the virtual clock, one
// command a line ('#' starts a comment):
//   wait MS | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 MS | type TEXT
//   key back|home|menu|search|enter|backspace | resize W H | deactivate | activate
//   tap-name NAME [K] | tap-text TEXT | shot FILE.png | dump FILE.json|- | expect-text TEXT
//   expect-no-text TEXT | dump FILE.txt
// "dump" writes the state of the app as one line of JSON (TreeDump::json), to standard output for
// "-"; to a file whose name ends in ".txt" it writes the indented text form of the display tree
// instead (TreeDump::text). Once the app has exited, only dump still answers.
class ScriptDriver {
  public:
    enum Status { Ok = 0, Failed = 1, BadScript = 2 };

    struct Command {
        int line = 0;
        std::string verb;
        std::vector<double> numbers;
        std::string text;
    };

    ScriptDriver(Runtime& runtime, std::ostream& out, std::ostream& err);
    ~ScriptDriver();

    // Checks one line; nothing for blank and comment lines. Sets error() on a bad line.
    std::optional<Command> parse(const std::string& line, int lineNo);
    const std::string& error() const { return error_; }
    // Runs one command; false when an expectation failed or a command could not be done.
    bool run(const Command& c);

    // Reads the whole script first (a bad line stops before anything runs), then plays it.
    Status runFile(std::istream& in);
    // Plays commands as they arrive, answering each "dump -" at once.
    Status runStream(std::istream& in);

    // The tree's visible nodes named so, in stacking order.
    static std::vector<NodePtr> findByName(Stage& stage, const std::string& name);
    // The visible text fields whose shown text contains the text, in stacking order.
    static std::vector<NodePtr> findByText(Stage& stage, const std::string& text);

  private:
    Status play(std::istream& in, bool readAllFirst);
    bool tapAt(const NodePtr& node, const Command& c, const std::string& what);
    bool fail(const Command& c, const std::string& message);

    Runtime& rt_;
    std::ostream& out_;
    std::ostream& err_;
    std::string error_;
    // Made at the first screenshot.
    std::unique_ptr<PictureWriter> renderer_;
};

} // namespace platform
