#include "com/Project/Views/KindPieces/MissingLetterMarks.h"

#include "com/Project/Views/KindPieces/ExerciseStyle.h"

#include <algorithm>

namespace {
// In parts of the line's height: the wedge stands in the line's descent, its tip just under the
// baseline and its base on the bottom of the line. Its outline is thick enough to fill it, which
// rounds its corners a little, and a white edge around it parts it from a letter's descender.
constexpr double kTip = 0.79;
constexpr double kBase = 0.92;
constexpr double kHalfWidth = 0.5; // of the wedge's height
constexpr double kStroke = 3;
constexpr double kEdge = 1.5;
constexpr std::uint32_t kWhite = 0xFFFFFF;
} // namespace

std::shared_ptr<MissingLetterMarks> MissingLetterMarks::Of(const platform::TextField& box) {
    for (const auto& child : box.children())
        if (auto marks = std::dynamic_pointer_cast<MissingLetterMarks>(child)) return marks;
    return nullptr;
}

void MissingLetterMarks::Put(platform::TextField& box, std::vector<std::size_t> places) {
    if (auto old = Of(box)) box.removeChild(old.get());
    if (places.empty()) return;
    auto marks = std::make_shared<MissingLetterMarks>();
    marks->setMouseEnabled(false);
    marks->_places = std::move(places);
    marks->Redraw(box);
    box.addChild(marks);
}

void MissingLetterMarks::Refit(platform::TextField& box) {
    if (auto marks = Of(box)) marks->Redraw(box);
}

void MissingLetterMarks::Redraw(const platform::TextField& box) {
    auto& g = graphics();
    g.clear();
    const int n = box.length();
    if (n == 0) return;
    const double boxWidth = box.contentBounds().w;
    for (const std::size_t place : _places) {
        const int at = static_cast<int>(std::min<std::size_t>(place, static_cast<std::size_t>(n)));
        // The wedge goes on the line of the letter before the place, or of the letter after it
        // when the place begins a line.
        const bool lineStart =
            at < n && (at == 0 || box.getLineIndexOfChar(at - 1) != box.getLineIndexOfChar(at));
        platform::Rect line;
        double x;
        if (lineStart) {
            line = box.getCharBoundaries(at);
            x = line.x;
        } else if (at == n) {
            line = box.getCharBoundaries(n - 1);
            x = line.right();
        } else {
            line = box.getCharBoundaries(at - 1);
            x = (line.right() + box.getCharBoundaries(at).x) / 2;
        }
        if (line.h <= 0) continue;
        const double tip = line.y + kTip * line.h, base = line.y + kBase * line.h;
        const double half = kHalfWidth * (base - tip);
        // Whole inside the box, so that it never crosses the border; a place scrolled out of
        // a one-line box shows none.
        if (x < 0 || x > boxWidth) continue;
        const double room = half + kStroke / 2 + kEdge + 1;
        x = std::clamp(x, room, std::max(room, boxWidth - room));
        for (const auto& [thickness, colour] :
             {std::pair{kStroke + 2 * kEdge, kWhite}, std::pair{kStroke, ExerciseStyle::kWrongRed}}) {
            g.lineStyle(thickness, colour);
            g.moveTo(x, tip);
            g.lineTo(x - half, base);
            g.lineTo(x + half, base);
            g.lineTo(x, tip);
        }
    }
}
