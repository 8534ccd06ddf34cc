#include "e2e/HeadlessRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <vector>

// The layout of a few screens, compared line by line with the text dumps kept in tests/expected/.
// After a reviewed change of layout, scripts/update-expected.sh writes them again: with
// GRAMMATICA_UPDATE_EXPECTED=1 this test writes the current dumps instead of comparing.

namespace {
namespace fs = std::filesystem;

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        v.push_back(l);
    return v;
}

std::optional<std::string> slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Where two texts part, in the manner of a unified diff: the lines they share before and after
// the change as context, the expected lines marked "-" and the current ones "+", a dozen at most.
std::string firstDifference(const std::string& expected, const std::string& current,
                            const std::string& name) {
    const auto a = splitLines(expected), b = splitLines(current);
    const std::size_t shortest = std::min(a.size(), b.size());
    std::size_t head = 0;
    while (head < shortest && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    while (tail < shortest - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const std::size_t context = 3, shown = 12;
    const std::size_t from = head > context ? head - context : 0;
    const std::size_t after = std::min(tail, context);
    auto range = [&](std::size_t size) {
        return std::to_string(from + 1) + "," + std::to_string(size - tail + after - from);
    };
    std::ostringstream out;
    out << "--- " << name << "\n+++ current dump\n@@ -" << range(a.size()) << " +" << range(b.size())
        << " @@\n";
    for (std::size_t i = from; i < head; ++i)
        out << " " << a[i] << "\n";
    auto changed = [&](const std::vector<std::string>& lines, char mark) {
        const std::size_t end = lines.size() - tail;
        for (std::size_t i = head; i < end && i < head + shown; ++i)
            out << mark << lines[i] << "\n";
        if (end > head + shown) out << mark << "... " << end - head - shown << " more lines\n";
    };
    changed(a, '-');
    changed(b, '+');
    for (std::size_t i = 0; i < after; ++i)
        out << " " << a[a.size() - tail + i] << "\n";
    return out.str();
}

struct Scene {
    const char* file;     // under tests/expected/
    const char* commands; // played before the dump, following the scene above
};

// One run walks through every scene: the menu with its about popup as the app opens, theme 1's
// rule list, and a typed-answer question of theme 3 (its first rule, the question order fixed by
// the seed) as shown and once a wrong answer is validated. Every dump waits for the screen to
// come to rest.
const Scene kScenes[] = {
    {"menu-popup-1080x1920.txt", "wait 1100\n"},
    {"rules-theme1-1080x1920.txt", "tap-name btnClosePsp\nwait 100\ntap-name btnCategorie1\nwait 1000\n"},
    {"field-question-1080x1920.txt", "tap-name home\nwait 1000\ntap-name btnCategorie3\nwait 1000\n"
                                     "tap-text V1 -\nwait 1000\n"},
    {"field-wrong-1080x1920.txt", "tap-name reponse\ntype faux\ntap-name btnValiderRose\nwait 1000\n"},
};
} // namespace

TEST(GoldenDump, ScreensLayOutAsTheExpectedDumps) {
    const fs::path expectedDir = fs::path(GRAMMATICA_SOURCE_DIR) / "tests" / "expected";
    const fs::path dumps = fs::temp_directory_path() / ("grammatica-golden-" + std::to_string(getpid()));
    fs::create_directories(dumps);
    std::string script;
    for (const auto& s : kScenes)
        script += std::string(s.commands) + "dump " + (dumps / s.file).string() + "\n";
    auto r = e2e::runHeadless(script, "--size 1080x1920 --seed 1");
    ASSERT_EQ(r.status, 0) << r.err;

    const char* update = std::getenv("GRAMMATICA_UPDATE_EXPECTED");
    const bool rewrite = update && std::string(update) == "1";
    for (const auto& s : kScenes) {
        auto current = slurp(dumps / s.file);
        ASSERT_TRUE(current && !current->empty()) << "no dump written for " << s.file;
        const fs::path expectedFile = expectedDir / s.file;
        if (rewrite) {
            fs::create_directories(expectedDir);
            std::ofstream(expectedFile, std::ios::binary) << *current;
            std::cout << "wrote " << expectedFile.string() << "\n";
            continue;
        }
        auto expected = slurp(expectedFile);
        ASSERT_TRUE(expected) << "missing " << expectedFile.string()
                              << "; write it with scripts/update-expected.sh";
        EXPECT_TRUE(*expected == *current)
            << firstDifference(*expected, *current, "tests/expected/" + std::string(s.file));
    }
    fs::remove_all(dumps);
}
