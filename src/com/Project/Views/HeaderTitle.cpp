#include "com/Project/Views/HeaderTitle.h"

#include "platform/text/Unicode.h"

#include <algorithm>
#include <vector>

namespace {
constexpr const char* kEllipsis = " ...";
// Room for the rounding of the layout's widths.
constexpr double kSlack = 0.5;
} // namespace

void HeaderTitle::Lay(platform::TextField& field, const std::string& html, double scale, bool wrap,
                      const Room& room) {
    field.setScale(scale);
    field.setWordWrap(wrap);
    // A wrapped field keeps the room's width; an unwrapped one fits its one line.
    if (wrap) field.setWidth(room.right - room.left);
    field.setHtmlText(html);
    field.setX(room.left);
    field.setY((room.barHeight - field.height()) / 2);
}

bool HeaderTitle::Holds(const platform::TextField& field, int lines, const Room& room) {
    if (field.numLines() > lines) return false;
    const double shown = (field.textWidth() + 2 * platform::TextField::kGutter) * field.scaleX();
    if (room.left + shown > room.right + kSlack) return false;
    if (field.height() > room.barHeight + kSlack) return false;
    // Every line after the first starts after a space: no word is broken.
    const std::u32string text = platform::Unicode::toU32(field.text());
    for (int i = 1; i < static_cast<int>(text.size()); ++i) {
        const auto before = static_cast<std::size_t>(i - 1);
        if (field.getLineIndexOfChar(i) != field.getLineIndexOfChar(i - 1) && text[before] != U' ' &&
            text[before] != U'\n')
            return false;
    }
    return true;
}

void HeaderTitle::Cut(platform::TextField& field, const std::string& title, const Html& html, double scale,
                      int lines, const Room& room) {
    // The places to cut: before each space of the title, the longest first.
    const std::u32string source = platform::Unicode::toU32(title);
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i < source.size(); ++i)
        if (source[i] == U' ') cuts.push_back(i);
    std::reverse(cuts.begin(), cuts.end());
    for (int n = lines; n >= 1; --n) {
        for (std::size_t cut : cuts) {
            Lay(field, html(platform::Unicode::toUtf8(source.substr(0, cut)) + kEllipsis), scale, n > 1,
                room);
            if (Holds(field, n, room)) return;
        }
    }
    // Not even the first word leaves room: the ellipsis alone says that there is a title.
    Lay(field, kEllipsis, scale, false, room);
}

HeaderTitle::Step HeaderTitle::Fit(platform::TextField& field, const std::string& title, const Html& html,
                                   const Room& room) {
    const double size = field.defaultTextFormat().size.value_or(12);
    const double least = size > 0 ? room.least / size : 0;
    // The title's own size, and the smallest it may shrink to, neither under the least size.
    const double full = std::max(room.scale, least);
    const double smallest = std::max(kLeastShrink * room.scale, least);
    const std::string shown = html(title);

    Lay(field, shown, full, false, room);
    if (Holds(field, 1, room)) return Step::Whole;

    const double width = field.textWidth() + 2 * platform::TextField::kGutter;
    const double fitting = width > 0 ? (room.right - room.left) / width : 0;
    if (fitting >= smallest) {
        Lay(field, shown, fitting, false, room);
        if (Holds(field, 1, room)) return Step::Shrunk;
    }

    Lay(field, shown, smallest, true, room);
    if (Holds(field, 2, room)) return Step::TwoLines;

    Cut(field, title, html, smallest, 2, room);
    return Step::Cut;
}
