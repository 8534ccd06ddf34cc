#include "com/Project/Views/KindPieces/SentenceFlow.h"

#include "platform/scene/Stage.h"
#include "platform/scene/TouchTargets.h"

#include "platform/scene/TouchTargets.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// The height of the tallest unit in [from, to).
double tallest(const std::vector<FlowUnit>& units, std::size_t from, std::size_t to) {
    double h = 0;
    for (std::size_t i = from; i < to; ++i)
        h = std::max(h, units[i].height);
    return h;
}

} // namespace

FlowSettings SentenceFlow::GapRows(double left, double right, double top, double margeV) {
    FlowSettings s;
    s.left = left;
    s.right = right;
    s.top = top;
    s.rowGap = margeV / 2;
    s.endGap = 2 * margeV;
    s.wholeSteps = true;
    return s;
}

FlowSettings SentenceFlow::WordRows(double left, double right, double top, double margeV) {
    FlowSettings s = GapRows(left, right, top, margeV);
    s.rowStep = FlowSettings::RowStep::TallestOfRow;
    s.endStep = FlowSettings::EndStep::TallestOfLastRow;
    return s;
}

FlowSettings SentenceFlow::TileRows(double left, double right, double top, double margeV) {
    FlowSettings s = GapRows(left, right, top, margeV);
    s.endGap = margeV / 2;
    return s;
}

double SentenceFlow::LeastTouchOn(const platform::Stage* stage) {
    constexpr double kSlackCss = 4;
    return stage ? stage->cssPx(platform::TouchTargets::kLeastCss + kSlackCss) : 0;
}

std::vector<FlowUnit> SentenceFlow::WithFingerRoom(const std::vector<FlowUnit>& units, double leastTouch) {
    std::vector<FlowUnit> out = units;
    if (!(leastTouch > 0)) return out;
    // The room the narrowest pair needs goes between every two controls side by side, so that a
    // sentence reads with even spaces rather than wide ones around its short words only.
    double wanted = 0;
    for (std::size_t i = 1; i < units.size(); ++i)
        if (units[i - 1].control && units[i].control)
            wanted = std::max({wanted, leastTouch - units[i - 1].width, leastTouch - units[i].width});
    if (wanted <= 0) return out;
    for (std::size_t i = 1; i < out.size(); ++i) {
        if (!units[i - 1].control || !units[i].control) continue;
        const double room = units[i - 1].spaceAfter + units[i].shiftBefore;
        // The room goes before the second one, so that it is lost where that one opens a row.
        if (room < wanted) out[i].shiftBefore += wanted - room;
    }
    return out;
}

FlowLayout SentenceFlow::Layout(const std::vector<FlowUnit>& given, const FlowSettings& s) {
    const std::vector<FlowUnit> units = WithFingerRoom(given, s.leastTouch);
    FlowLayout out;
    out.positions.resize(units.size());
    out.rows.resize(units.size());
    out.scales.assign(units.size(), 1.0);
    double x = s.left;
    double y = s.top;
    int row = 0;
    // The first unit of the current row. Every row holds the unit that opened it, so from the
    // second unit on the current row is never empty.
    std::size_t rowStart = 0;
    auto down = [&](double dy) { y = s.wholeSteps ? std::trunc(y + dy) : y + dy; };
    auto place = [&](std::size_t i) {
        out.positions[i] = Point{x, y};
        out.rows[i] = row;
    };
    // A row wider than the width (one unit, or one glued run) is drawn smaller to end at the
    // right edge; the rows are laid out at full size first, so a run that grows is scaled once.
    auto fitRow = [&](std::size_t from, std::size_t to) {
        // Before the first layout the width is not known yet: nothing is scaled to it.
        if (from >= to || s.right <= s.left) return;
        const double end = out.positions[to - 1].x + units[to - 1].width;
        if (end <= s.right) return;
        const double scale = (s.right - s.left) / (end - s.left);
        for (std::size_t k = from; k < to; ++k) {
            out.positions[k].x = s.left + (out.positions[k].x - s.left) * scale;
            out.scales[k] = scale;
        }
    };

    for (std::size_t i = 0; i < units.size(); ++i) {
        const FlowUnit& u = units[i];
        const bool overflows = i > 0 && x + u.shiftBefore + u.width > s.right;
        bool newRow = i > 0 && (u.breakBefore || overflows);
        // A unit that does not fit goes down with the run of units it is glued to, so that a mark
        // never opens a row alone. When the run reaches back to the start of the row, it stays.
        std::size_t moved = i;
        if (newRow && !u.breakBefore) {
            while (moved > rowStart && units[moved].keepWithPrevious)
                --moved;
            if (moved == rowStart && moved != i) {
                newRow = false;
                moved = i;
            }
        }

        if (newRow) {
            // The units taken along no longer belong to the row that ends here.
            const double step =
                s.rowStep == FlowSettings::RowStep::TallestOfRow ? tallest(units, rowStart, moved) : u.height;
            fitRow(rowStart, moved);
            down(step + s.rowGap);
            ++row;
            x = s.left;
            rowStart = moved;
            for (std::size_t k = moved; k < i; ++k) {
                if (k != moved) x += units[k].shiftBefore;
                place(k);
                // The unit right before the one that did not fit takes only its own width.
                x += units[k].width + (k + 1 < i ? units[k].spaceAfter : 0);
            }
        }
        // The shift separates the unit from the one before it, so it stays when both moved down
        // together and goes only when the unit itself opens the row.
        if (rowStart != i) x += u.shiftBefore;
        place(i);
        x += u.width + u.spaceAfter;
    }
    fitRow(rowStart, units.size());

    if (units.empty()) {
        down(s.endGap);
    } else {
        const double step = s.endStep == FlowSettings::EndStep::TallestOfLastRow
                                ? tallest(units, rowStart, units.size())
                                : units.back().height;
        down(step + s.endGap);
    }
    out.bottom = y;
    return out;
}

FlowHit SentenceFlow::HitTest(const std::vector<Rect>& boxes, Point p, double reach) {
    const int i = platform::TouchTargets::find(boxes, p, reach);
    if (i < 0) return {};
    const Rect& b = boxes[static_cast<std::size_t>(i)];
    return FlowHit{i, p.x >= b.x + b.w / 2};
}

FlowGap SentenceFlow::GapAt(const std::vector<Rect>& boxes, Point p, bool lastOnlyBefore, double reach) {
    const FlowHit hit = HitTest(boxes, p, reach);
    if (hit.unit < 0) return {};
    const bool last = hit.unit == static_cast<int>(boxes.size()) - 1;
    return FlowGap{hit.unit, hit.rightHalf && !(last && lastOnlyBefore)};
}

FlowGap SentenceFlow::GapByMiddles(const std::vector<Rect>& boxes, double x) {
    if (boxes.empty()) return {};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].x + boxes[i].w / 2 > x) return FlowGap{static_cast<int>(i), false};
    return FlowGap{static_cast<int>(boxes.size()) - 1, true};
}

void SentenceFlow::CloseUpGlued(std::vector<FlowUnit>& units, double margins) {
    for (std::size_t i = 1; i < units.size(); ++i)
        if (units[i].keepWithPrevious && !units[i].control && !units[i - 1].control)
            units[i - 1].spaceAfter = -margins;
}
