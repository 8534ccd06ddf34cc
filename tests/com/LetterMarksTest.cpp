#include "com/Project/Views/KindPieces/LetterMarks.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
// The compared text written with [x] for an underlined letter and ^ where letters are missing.
std::string shown(const std::string& typed, const LetterMarks::Marked& m) {
    const std::u32string text = platform::Unicode::toU32(typed);
    std::string out;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        for (std::size_t place : m.missing)
            if (place == i) out += "^";
        if (i == text.size()) break;
        const std::string c = platform::Unicode::toUtf8(text[i]);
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
        {"sar", {"sarebbe"}, "sar^", 4},                      // four letters missing in one place
        {"sr", {"sarò"}, "s^r^", 2},                          // and in two places
        {"", {"sì"}, "^", 2},                                 // nothing typed: all missing
    };
    for (const auto& c : cases) {
        auto m = LetterMarks::Compare(std::string(c.typed), c.answers);
        EXPECT_EQ(shown(c.typed, m), c.marked) << c.typed;
        EXPECT_EQ(m.distance, c.distance) << c.typed;
        EXPECT_EQ(m.answer, c.answer) << c.typed;
        EXPECT_EQ(m.underlined.size(), platform::Unicode::toU32(c.typed).size()) << c.typed;
    }
}

namespace {
// An answer box as the typed-answer kinds make it, holding the learner's text.
std::shared_ptr<platform::TextField> answerBox(const std::string& typed, double width, bool wrap) {
    if (!platform::FontRegistry::installed())
        platform::FontRegistry::install(std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/fonts");
    platform::PangoTextLayout::registerEngine();
    auto box = std::make_shared<platform::TextField>();
    box->setType(platform::FieldType::Input);
    box->setDefaultTextFormat(ExerciseStyle::Text());
    box->setWordWrap(wrap);
    box->setWidth(width);
    box->setText(typed);
    return box;
}

// The red wedges drawn on the box: each a closed line of three corners, the tip first.
std::vector<std::vector<platform::Point>> wedges(const platform::TextField& box) {
    std::vector<std::vector<platform::Point>> out;
    for (const auto& child : box.children())
        for (const auto& s : child->graphics().shapes())
            if (s.kind == platform::Shape::Kind::Polyline && s.stroke &&
                s.stroke->rgb == ExerciseStyle::kWrongRed)
                out.push_back(s.points);
    return out;
}

// Whether a wedge stands at the place before character `place` of the box (its length: after the
// last one): its tip between the middles of the letters on either side, the whole of it under the
// baseline of their line.
bool wedgeAt(const platform::TextField& box, const std::vector<platform::Point>& w, std::size_t place) {
    const int n = box.length(), at = static_cast<int>(place);
    const auto middle = [&](int i) { return box.getCharBoundaries(i).x + box.getCharBoundaries(i).w / 2; };
    const bool lineStart =
        at < n && (at == 0 || box.getLineIndexOfChar(at - 1) != box.getLineIndexOfChar(at));
    const double left = lineStart ? box.getCharBoundaries(at).x - 1 : middle(at - 1);
    const double right = at < n ? middle(at) : box.contentBounds().w;
    const platform::Rect line = box.getCharBoundaries(lineStart ? at : at - 1);
    if (w.size() < 3 || w[0].x <= left || w[0].x >= right) return false;
    for (const auto& p : w)
        if (p.y < line.y + 0.75 * line.h || p.y > line.bottom() + 0.5) return false;
    return true;
}
} // namespace

// A wrong answer keeps exactly the text the learner typed: its wrong or extra letters underlined,
// and a red wedge drawn under the line at each place where letters are missing, never a character.
TEST(LetterMarks, TheBoxKeepsTheTypedTextAndDrawsAWedgeWhereLettersAreMissing) {
    struct Case {
        const char* typed;
        std::vector<std::string> answers;
        std::vector<std::pair<int, int>> underlined;
        std::vector<std::size_t> places;
    };
    const Case cases[] = {
        {"ragazo", {"ragazzo"}, {}, {4}},
        {"  ragazo ", {"ragazzo"}, {}, {6}}, // the spaces around the answer are no fault
        {"cita", {"città"}, {{3, 4}}, {2}},
        {"sarò", {"sarò"}, {}, {}},
        {"s", {"sarò"}, {}, {1}},       // three letters missing at the end: one wedge
        {"ar", {"sarò"}, {}, {0, 2}},   // before the first letter and after the last
        {"faux", {"fa"}, {{2, 4}}, {}}, // letters too many, underlined only
        {"   ", {"sarò"}, {}, {}},      // nothing typed: nothing marked
    };
    for (const auto& c : cases) {
        auto box = answerBox(c.typed, 600, false);
        LetterMarks::MarkBox(*box, c.answers);
        EXPECT_EQ(box->text(), c.typed) << "the learner's own text";
        std::vector<std::pair<int, int>> underlined;
        for (int i = 0; i < box->length(); ++i)
            if (box->textFormatAt(i).underline.value_or(false)) {
                if (!underlined.empty() && underlined.back().second == i)
                    ++underlined.back().second;
                else
                    underlined.push_back({i, i + 1});
            }
        EXPECT_EQ(underlined, c.underlined) << c.typed;
        const auto drawn = wedges(*box);
        ASSERT_EQ(drawn.size(), c.places.size()) << c.typed;
        for (std::size_t k = 0; k < drawn.size(); ++k)
            EXPECT_TRUE(wedgeAt(*box, drawn[k], c.places[k])) << c.typed << " at " << c.places[k];
    }
}

// When the box is laid out again at another width, its text wrapping elsewhere, the wedges follow
// the letters they stand between.
TEST(LetterMarks, TheWedgesFollowTheTextWhenTheBoxChangesWidth) {
    const std::vector<std::string> answers{"la bella ragazza"};
    auto box = answerBox("la bella ragaza", 900, true);
    LetterMarks::MarkBox(*box, answers);
    ASSERT_EQ(wedges(*box).size(), 1U);
    ASSERT_TRUE(wedgeAt(*box, wedges(*box)[0], 13));
    box->setWidth(120);
    ASSERT_NE(box->getLineIndexOfChar(13), 0) << "the last word wraps";
    LetterMarks::Refit(*box);
    ASSERT_EQ(wedges(*box).size(), 1U);
    EXPECT_TRUE(wedgeAt(*box, wedges(*box)[0], 13));
}

// Past a sentence's length, nothing is marked letter by letter: the distance to the nearest answer
// is still found, in memory of the shorter text's length, and no table of the two lengths is built.
TEST(LetterMarks, ALongTextIsComparedWholeWithoutMarks) {
    const std::u32string answer(LetterMarks::kMaxMarkedLength + 100, U'a');
    const std::u32string typed(5000, U'a');
    const auto m = LetterMarks::Compare(typed, {std::u32string(U"b"), answer});
    EXPECT_EQ(m.answer, 1u);
    EXPECT_EQ(m.distance, typed.size() - answer.size());
    EXPECT_EQ(std::count(m.underlined.begin(), m.underlined.end(), true), 0);
    EXPECT_TRUE(m.missing.empty());
    // At the longest marked length, letters are marked as ever.
    const auto shorter =
        LetterMarks::Compare(std::u32string(LetterMarks::kMaxMarkedLength, U'a'), {std::u32string(10, U'a')});
    EXPECT_EQ(std::count(shorter.underlined.begin(), shorter.underlined.end(), true),
              static_cast<long>(LetterMarks::kMaxMarkedLength - 10));
}
