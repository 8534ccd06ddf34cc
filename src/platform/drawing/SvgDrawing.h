#pragma once

#include "platform/scene/Geom.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// A 2D affine transform: x' = a x + c y + e, y' = b x + d y + f. Geom's Transform only scales and
// translates; artwork also rotates and skews.
struct Affine {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double e = 0;
    double f = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // this ∘ inner: first inner, then this.
    Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,     a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
    }
    bool operator==(const Affine&) const = default;
    bool finite() const {
        return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
               std::isfinite(e) && std::isfinite(f);
    }
};

// One command of an outline, in absolute coordinates of the item's own space (the item's
// transform maps them into the drawing's).
enum class PathVerb : std::uint8_t { MoveTo, LineTo, QuadTo, CubicTo, Close };
struct PathCommand {
    PathVerb verb = PathVerb::MoveTo;
    // MoveTo, LineTo: pts[0] is the end point. QuadTo: pts[0] the control point, pts[1] the end.
    // CubicTo: pts[0] and pts[1] the control points, pts[2] the end. Close: none.
    std::array<Point, 3> pts{};

    // The point the command ends at; Close has none.
    Point end() const {
        switch (verb) {
        case PathVerb::QuadTo:
            return pts[1];
        case PathVerb::CubicTo:
            return pts[2];
        default:
            return pts[0];
        }
    }
};

// A colour to paint with, or nothing. The opacity already holds every opacity that applies: the
// fill's or stroke's own, the element's and its groups' (see SvgDrawing).
struct SvgPaint {
    bool none = true;
    std::uint32_t rgb = 0; // 0xRRGGBB
    double opacity = 1;    // 0..1
    bool operator==(const SvgPaint&) const = default;
};

enum class SvgFillRule : std::uint8_t { NonZero, EvenOdd };
enum class SvgLineCap : std::uint8_t { Butt, Round, Square };
enum class SvgLineJoin : std::uint8_t { Miter, Round, Bevel };

// An outline: a path, rectangle, circle, ellipse, line, polyline or polygon of the file.
struct SvgPathItem {
    std::vector<PathCommand> commands;
    SvgPaint fill;
    SvgFillRule fillRule = SvgFillRule::NonZero;
    SvgPaint stroke;
    double strokeWidth = 1;
    SvgLineCap lineCap = SvgLineCap::Butt;
    SvgLineJoin lineJoin = SvgLineJoin::Miter;
    double miterLimit = 4;
    // Dash and gap lengths, alternating; empty for a solid line.
    std::vector<double> dashes;
    double dashOffset = 0;
    Affine transform;
};

enum class SvgTextAnchor : std::uint8_t { Start, Middle, End };

// Characters of one style. librsvg lays them out without ligatures (its text always carries a
// letter spacing, zero by default, and Pango makes no ligatures then): a backend that wants the
// same advances turns ligatures off.
struct SvgTextRun {
    std::string text; // UTF-8, entities decoded, white space already collapsed
    // As written, first choice first; the backend takes the first family it has.
    std::vector<std::string> families;
    double fontSize = 12;
    bool bold = false;
    bool italic = false;
    double letterSpacing = 0; // added after every character
    SvgPaint fill;
};

// Runs laid one after the other on one baseline from one anchor point: what follows an absolute
// x or y in the file. The backend measures the runs' advances (with their letter spacing) and
// places the whole chunk so that its start, middle or end is at the anchor.
struct SvgTextChunk {
    Point anchor;
    // The chunk was given a y but no x: it starts where the previous chunk's pen stopped, and
    // anchor.x is to be ignored.
    bool xFromPen = false;
    SvgTextAnchor textAnchor = SvgTextAnchor::Start;
    std::vector<SvgTextRun> runs;
};

// A text element with its tspans flattened into chunks of runs.
struct SvgTextItem {
    std::vector<SvgTextChunk> chunks;
    Affine transform;
};

using SvgItem = std::variant<SvgPathItem, SvgTextItem>;

// An element of the file that has an id.
struct SvgPart {
    // The bounds of what the element draws, in the drawing's coordinates, stroke widths left
    // out. Text counts with an estimate (see SvgDrawing::estimateTextBounds). An element drawing
    // nothing has an empty box at the origin.
    Rect box;
    // The items that the element and its descendants drew: items()[firstItem, firstItem + itemCount).
    std::size_t firstItem = 0;
    std::size_t itemCount = 0;
};

// An SVG drawing of the kind the app ships, read into a neutral list of items that any backend
// draws with its own path and text primitives.
//
// Read: the root's viewBox, width and height; g, a and nested svg elements (placed at their x and
// y, their viewBox fitted into their width and height, not clipped); path, rect (with rounded
// corners), circle, ellipse, line, polyline, polygon and text with its tspans; the transform of
// every element; fill, stroke and their opacities, opacity, fill-rule, the stroke's width,
// linecap, linejoin, miterlimit and dashes, color, display, visibility, the font properties,
// text-anchor, letter-spacing and xml:space, as attributes or in a style attribute.
// Left out: gradients and patterns (a paint naming one falls back to its fallback colour, or to
// none), clip paths, masks, filters, markers, use, style sheets, per-glyph x/y/dx/dy/rotate lists
// and textPath. Elements the reader does not know are skipped with everything in them.
//
// Group opacity is folded into the opacity of each item of the group: where the items of a
// translucent group overlap, they show through each other instead of being composited together.
//
// The file is outside input: what cannot be read is skipped (a path stops at its first error, as
// SVG asks), numbers beyond float range are errors, and the depth of elements, the number of
// elements, of path commands and of text bytes are capped, so that any input gives a partial
// drawing or none, in bounded time and memory.
class SvgDrawing {
  public:
    // Nullopt when the text is not a well-formed XML document with an svg root, or when the
    // drawing has no positive size: the same files that librsvg refuses in RsvgSymbol.
    static std::optional<SvgDrawing> fromData(std::string_view svg);

    // The box the drawing is drawn in: the root's viewBox, or else (0, 0, width, height).
    Rect bounds() const { return bounds_; }
    std::optional<Rect> viewBox() const { return viewBox_; }
    // The root's size in pixels (at 90 per inch); nullopt when missing or a percentage.
    std::optional<double> width() const { return width_; }
    std::optional<double> height() const { return height_; }

    // In document order: later items are drawn over earlier ones.
    const std::vector<SvgItem>& items() const { return items_; }

    // The bounds of the element with that id. A tspan reports its whole text element's.
    std::optional<Rect> part(const std::string& id) const;
    const std::map<std::string, SvgPart>& parts() const { return parts_; }

    // An estimate of the ink of a text item in the drawing's coordinates, for parts. Each
    // character has the advance and the ink top and bottom it has in the shipped Lato faces
    // (regular or bold; accented letters as their base letter with the accent above, other
    // characters as an average letter), as fractions of the font size, widened for the wider
    // shipped families (Carbone 1.2, SegoeUI 1.1); kerning is left out, and the ink stays 0.05 of
    // the font size within the first and last advances. On the shipped art every edge is within
    // 0.17 of the font size of librsvg's. The backend measures the real text itself.
    static std::optional<Rect> estimateTextBounds(const SvgTextItem& text);

    // The caps on what one file can make. Elements deeper than kMaxDepth, or past the
    // kMaxElements-th, are not read; a path is cut where the drawing reaches kMaxCommands, and text
    // where it reaches kMaxTextBytes. An item reaching farther than kMaxCoordinate from the origin,
    // in the drawing's coordinates, is not drawn: no artwork is that large, and the sizes and
    // distances of what is drawn stay finite.
    static constexpr int kMaxDepth = 256;
    static constexpr std::size_t kMaxElements = 100000;
    static constexpr std::size_t kMaxCommands = 200000;
    static constexpr std::size_t kMaxTextBytes = 256 * 1024;
    static constexpr double kMaxCoordinate = 1e18;

  private:
    friend class SvgReader;
    SvgDrawing() = default;

    Rect bounds_;
    std::optional<Rect> viewBox_;
    std::optional<double> width_;
    std::optional<double> height_;
    std::vector<SvgItem> items_;
    std::map<std::string, SvgPart> parts_;
};

// Parsers of the attribute syntaxes, for tests and for backends that read single attributes.
namespace svg {
// Path data to absolute commands: arcs become cubics, H and V lines, S and T curves get their
// reflected control points. Stops at the first error and keeps what came before it; at most
// maxCommands commands.
std::vector<PathCommand> parsePath(std::string_view d, std::size_t maxCommands = SvgDrawing::kMaxCommands);
// A transform list; nullopt when it cannot be read (the element then has no transform of its own).
std::optional<Affine> parseTransform(std::string_view list);
// A colour: #RGB, #RGBA, #RRGGBB, #RRGGBBAA, rgb()/rgba(), or a CSS colour name. Gives the
// colour and its alpha; nullopt for anything else (none, currentColor, url() included).
struct Color {
    std::uint32_t rgb = 0;
    double alpha = 1;
    bool operator==(const Color&) const = default;
};
std::optional<Color> parseColor(std::string_view text);
} // namespace svg

} // namespace platform
