#include "com/Project/Views/ClassActivite/LetterMarks.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

namespace {
// The marked text written with [x] for an underlined letter.
std::string shown(const LetterMarks::Marked& m) {
    std::string out;
    for (std::size_t i = 0; i < m.text.size(); ++i) {
        const std::string c = platform::Unicode::toUtf8(m.text[i]);
        out += m.underlined[i] ? "[" + c + "]" : c;
    }
    return out;
}
} // namespace

TEST(LetterMarks, MarksTheLettersThatDifferFromTheNearestAnswer) {
    struct Case {
        const char* typed;
        std::vector<std::string> answers;
        const char* marked;
        std::size_t distance;
        std::size_t answer = 0;
    };
    const Case cases[] = {
        {"citta", {"città"}, "citt[a]", 1},                   // the accent left out
        {"cittá", {"città"}, "citt[á]", 1},                   // the accent the wrong way
        {"cita", {"città"}, "ci^t[a]", 2},                    // a double consonant missing
        {"nonno", {"nono"}, "no[n]no", 1},                    // a letter too many
        {"ragazo", {"ragazzo"}, "raga^zo", 1},                // a letter missing
        {"aereo", {"aereo"}, "aereo", 0},                     // nothing differs
        {"aerio", {"aereo"}, "aer[i]o", 1},                   // a wrong letter
        {"prego", {"pergo"}, "p[r][e]go", 2},                 // two letters swapped
        {"l’amica", {"l'amica"}, "l[’]amica", 1},             // the other apostrophe
        {"citta\u0300", {"città"}, "citt[a][\u0300]", 2},     // a combining mark is a code point
        {"parlano", {"parlo", "parlano"}, "parlano", 0, 1},   // the nearest of the answers
        {"parlavo", {"parlo", "parlano"}, "parla[v]o", 1, 1}, // the nearest, not the first
        {"dele", {"delle", "dalle"}, "de^le", 1, 0},          // equals: the first
        {"", {"sì"}, "^^", 2},                                // nothing typed: all missing
    };
    for (const auto& c : cases) {
        auto m = LetterMarks::Compare(std::string(c.typed), c.answers);
        EXPECT_EQ(shown(m), c.marked) << c.typed;
        EXPECT_EQ(m.distance, c.distance) << c.typed;
        EXPECT_EQ(m.answer, c.answer) << c.typed;
        EXPECT_EQ(m.underlined.size(), m.text.size()) << c.typed;
    }
}
