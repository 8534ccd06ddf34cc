#include "com/LoneKind.h"
#include "com/Project/Views/ClassActivite/ViewCorrect.h"
#include "com/Project/Views/ClassActivite/ViewCorrectMultiple.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "platform/native/StageRenderer.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

using namespace testing_support;

namespace {

// A large scale, so that a stroke a unit and a half thick spans several pixels.
constexpr double kRatio = 3;

// A picture of the stage, read as ink (the text's dark colour, not the light grey of a box's
// border) or paper.
class Picture {
  public:
    explicit Picture(platform::Stage& stage) {
        platform::StageRenderer r;
        r.renderAll(stage);
        surface_ = cairo_surface_reference(r.surface());
        cairo_surface_flush(surface_);
    }
    ~Picture() { cairo_surface_destroy(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ink(int x, int y) const {
        if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface_) ||
            y >= cairo_image_surface_get_height(surface_))
            return false;
        const auto* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // More than half covered by the text colour (0x335A71); the border grey stays lighter.
        return (r * 299 + g * 587 + b * 114) / 1000 < 150;
    }

  private:
    cairo_surface_t* surface_ = nullptr;
};

struct Span {
    int from = 1 << 30, to = -1; // inclusive; empty while to < from
    void add(int v) {
        from = std::min(from, v);
        to = std::max(to, v);
    }
    bool empty() const { return to < from; }
};

int px(double v) {
    return static_cast<int>(std::floor(v));
}

// What the strike line of one label looks like beside its word and its neighbours.
struct Measures {
    Span line;         // the columns the line adds to the picture
    Span letters;      // the columns of the word's own letters
    int thickness = 0; // the line's height where it crosses no letter
    int lineRow = -1;  // the row through the middle of the line
    int leftInk = -1;  // the last column of ink left of the label, in its rows
    int rightInk = -1; // the first column of ink right of the label, in its rows
    platform::Rect box;
};

// Draws the stage with the label standing, then struck, and compares the two pictures over the
// rows of the label.
Measures measure(platform::Stage& stage, ViewBtEtiqBarre& label) {
    Measures m;
    m.box = label.getBounds(nullptr);
    const int top = px(m.box.y), bottom = px(m.box.y + m.box.h);
    const int left = px(m.box.x), right = px(m.box.x + m.box.w);
    Picture standing(stage);
    label.selected(true);
    Picture struck(stage);
    label.selected(false);
    const int width = px(stage.stageWidth());
    for (int x = 0; x < width; ++x) {
        int added = 0;
        bool letter = false;
        for (int y = top; y <= bottom; ++y) {
            const bool before = standing.ink(x, y), after = struck.ink(x, y);
            if (after && !before) ++added;
            if (before && x >= left && x <= right) letter = true;
            if (before && x < left) m.leftInk = std::max(m.leftInk, x);
            if (before && x > right && (m.rightInk < 0 || x < m.rightInk)) m.rightInk = x;
        }
        if (added > 0) m.line.add(x);
        if (letter) m.letters.add(x);
        if (added > 0 && !letter) m.thickness = std::max(m.thickness, added);
    }
    // The row of the line: the middle of what it adds in its first column.
    Span rows;
    for (int y = top; y <= bottom; ++y)
        if (struck.ink(m.line.from, y) && !standing.ink(m.line.from, y)) rows.add(y);
    m.lineRow = (rows.from + rows.to) / 2;
    return m;
}

// The width of the stroke of the letter that ends at the column, on the row: its run of ink.
int strokeEndingAt(const Picture& p, int x, int y) {
    int w = 0;
    while (p.ink(x - w, y))
        ++w;
    return w;
}

} // namespace

// A struck short word stays readable and stands apart: the line is thinner than the strokes of
// the letters, reaches past both ends of the word, and leaves at least a space of the text clear
// on each side before the next ink, a word beside it or the border of its box. The sentences are
// laid out wide, where nothing but the words' own room separates them.
TEST(StrikeLine, AStruckShortWordStaysReadableAndApart) {
    struct Case {
        const char* kind;
        const char* question;
        std::size_t label; // which label is struck
    };
    const Case cases[] = {
        {"ViewCorrect", "il #a# il", 1},
        {"ViewCorrect", "il è il", 1},
        {"ViewCorrect", "il il il", 1},
        {"ViewCorrect", "il #un# tè, io", 1},
        {"ViewCorrectMultiple", "il <-a|#è-> il", 0},
        {"ViewCorrectMultiple", "il <-#il|lo-> il", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + ": " + c.question);
        const std::string xml =
            "<data><QuestionAleatoire>false</QuestionAleatoire><consigne><![CDATA[Barrez.]]>"
            "</consigne><question><![CDATA[" +
            std::string(c.question) + "]]></question></data>";
        // The label is found once the question is shown.
        auto check = [&](auto& v, auto pick, bool bordered) {
            v.show(0, 2900, 1000);
            ViewBtEtiqBarre& label = pick(*v.view);
            // A space of the text, as it stands between two words of one field.
            const double space = (platform::TextField::measure("a a", ExerciseStyle::Text(), false).w -
                                  platform::TextField::measure("aa", ExerciseStyle::Text(), false).w) *
                                 kRatio;
            const Measures m = measure(v.rt.stage(), label);
            ASSERT_FALSE(m.line.empty()) << "the struck word shows a line";
            ASSERT_FALSE(m.letters.empty());
            EXPECT_LT(m.line.from, m.letters.from) << "the line reaches past the word's first letter";
            EXPECT_GT(m.line.to, m.letters.to) << "and past its last one";
            Picture standing(v.rt.stage());
            // The "il" before the struck word ends with the stem of its l, on the line's row.
            const int stem = strokeEndingAt(standing, m.leftInk, m.lineRow);
            EXPECT_GT(stem, 0);
            EXPECT_LT(m.thickness, stem) << "the line is thinner than the letters' strokes";
            if (bordered) {
                // The border itself is lighter than ink: the line must stay inside the box.
                EXPECT_GT(m.line.from, px(m.box.x) + 1);
                EXPECT_LT(m.line.to, px(m.box.x + m.box.w) - 1);
            } else {
                EXPECT_GE(m.line.from - m.leftInk - 1, space) << "clear room before the line";
                EXPECT_GE(m.rightInk - m.line.to - 1, space) << "clear room after the line";
            }
        };
        if (std::string(c.kind) == "ViewCorrect") {
            LoneKind<ViewCorrect> v(xml, kRatio, 3000, 1000);
            check(
                v, [&](ViewCorrect& view) -> ViewBtEtiqBarre& { return *view.labels()[c.label]; }, false);
        } else {
            LoneKind<ViewCorrectMultiple> v(xml, kRatio, 3000, 1000);
            check(
                v, [&](ViewCorrectMultiple& view) -> ViewBtEtiqBarre& { return *view.choices()[c.label]; },
                true);
        }
    }
}
