// The bytes as an SVG file of the artwork, read into a neutral drawing. Whatever the file, the
// drawing keeps to its caps and holds only finite numbers: outlines that start with a move,
// paints and widths a backend can use, text that is valid UTF-8 at sizes a font can have, parts
// whose items exist.

#include "FuzzSupport.h"

#include "platform/drawing/SvgDrawing.h"
#include "platform/text/Unicode.h"

#include <cmath>
#include <variant>

namespace {

using platform::SvgDrawing;

bool finite(platform::Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool finite(const platform::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h) && r.w >= 0 &&
           r.h >= 0;
}

void checkPaint(const platform::SvgPaint& p, const char* what) {
    fuzz::check(p.none || (p.rgb <= 0xFFFFFF && p.opacity >= 0 && p.opacity <= 1), what,
                "is no colour or has an opacity outside 0..1");
}

void checkPath(const platform::SvgPathItem& p, std::size_t& commands) {
    fuzz::check(p.transform.finite(), "a path's transform is not finite");
    fuzz::check(!p.commands.empty() && p.commands.front().verb == platform::PathVerb::MoveTo,
                "a path does not start with a move");
    for (const auto& c : p.commands)
        for (const auto& q : c.pts)
            fuzz::check(finite(q), "a path has a point that is not finite");
    commands += p.commands.size();
    checkPaint(p.fill, "a fill");
    checkPaint(p.stroke, "a stroke");
    fuzz::check(std::isfinite(p.strokeWidth) && p.strokeWidth >= 0,
                "a stroke width is negative or no number");
    fuzz::check(p.miterLimit >= 1 && std::isfinite(p.miterLimit), "a miter limit is below 1");
    fuzz::check(p.dashes.size() % 2 == 0, "a dash list is odd");
    for (double d : p.dashes)
        fuzz::check(std::isfinite(d) && d >= 0, "a dash is negative or no number");
}

void checkText(const platform::SvgTextItem& t, std::size_t& bytes) {
    fuzz::check(t.transform.finite(), "a text's transform is not finite");
    fuzz::check(!t.chunks.empty(), "a text item has no chunk");
    for (const auto& c : t.chunks) {
        fuzz::check(finite(c.anchor), "a chunk's anchor is not finite");
        fuzz::check(!c.runs.empty(), "a chunk has no run");
        for (const auto& r : c.runs) {
            fuzz::check(!r.text.empty(), "a run is empty");
            fuzz::check(platform::Unicode::toUtf8(platform::Unicode::toU32(r.text)) == r.text,
                        "a run is not valid UTF-8");
            fuzz::check(r.fontSize >= 0 && r.fontSize <= 10000, "a font size is outside 0..10000");
            fuzz::check(std::isfinite(r.letterSpacing), "a letter spacing is not finite");
            checkPaint(r.fill, "a text's fill");
            bytes += r.text.size();
        }
    }
    if (auto box = SvgDrawing::estimateTextBounds(t)) fuzz::check(finite(*box), "a text's box is not finite");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietTrace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto drawing = SvgDrawing::fromData(fuzz::textOf(data, size));
    if (!drawing) return 0;
    fuzz::check(finite(drawing->bounds()) && !drawing->bounds().empty(),
                "the drawing's box is empty or not finite");
    std::size_t commands = 0, bytes = 0;
    for (const auto& item : drawing->items()) {
        if (auto* p = std::get_if<platform::SvgPathItem>(&item)) checkPath(*p, commands);
        if (auto* t = std::get_if<platform::SvgTextItem>(&item)) checkText(*t, bytes);
    }
    fuzz::check(drawing->items().size() <= SvgDrawing::kMaxElements, "more items than elements may be read");
    fuzz::check(commands <= SvgDrawing::kMaxCommands, "more path commands than the cap");
    fuzz::check(bytes <= SvgDrawing::kMaxTextBytes, "more text than the cap");
    for (const auto& [id, part] : drawing->parts()) {
        fuzz::check(finite(part.box), "a part's box is not finite", id);
        fuzz::check(part.firstItem + part.itemCount <= drawing->items().size(), "a part's items do not exist",
                    id);
    }
    return 0;
}
