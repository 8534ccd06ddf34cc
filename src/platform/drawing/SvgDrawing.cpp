/*
 * Turns SVG text into a flat list of paths and texts in document order, each with its resolved
 * paint and transform, plus the box and item range of the named parts. The data passes through
 * three layers: small parsers for numbers, colours, lengths, transforms and path data; a style
 * step that derives an element's style from its parent's; and a reader that walks the XML tree
 * with explicit stacks and appends to the drawing. Bad values are mostly skipped, but a broken
 * document or root size fails the whole read. Running totals cap elements, path commands and text
 * bytes.
 */
#include "platform/drawing/SvgDrawing.h"

#include "platform/system/Numbers.h"

#include "platform/text/Unicode.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform {

namespace {

// Lengths in absolute units are converted at 90 pixels per inch, as librsvg does by default.
constexpr double kDpi = 90;
// Numbers are read into doubles but must fit a float, as in librsvg: anything larger is an error.
constexpr double kMaxNumber = static_cast<double>(std::numeric_limits<float>::max());
// A font larger than this is drawn at this size: text layouts of any backend are not made for more.
constexpr double kMaxFontSize = 10000;
constexpr std::size_t kMaxDashes = 256;
constexpr double kMaxCoordinate = SvgDrawing::kMaxCoordinate;
// What the default font size of librsvg is, and what "medium" means.
constexpr double kDefaultFontSize = 12;

// These character tests know ASCII alone, so the locale has no say and no byte of a multi-byte
// UTF-8 character passes for a letter, digit or space.
bool isWsp(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}
std::string_view trim(std::string_view s) {
    while (!s.empty() && isWsp(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isWsp(s.back()))
        s.remove_suffix(1);
    return s;
}

// Reads the number, flag and separator grammar shared by path data, transforms, point lists and
// lengths.
class Scanner {
  public:
    // Keeps a view, not a copy: the text must outlive the scanner. The position i_ stays at or
    // below the text's size, which is what lets rest() cut the view without a check.
    explicit Scanner(std::string_view s) : s_(s) {}
    bool atEnd() const { return i_ >= s_.size(); }
    // The zero returned at the end matches none of the characters the callers look for, so they
    // can test the next character without asking atEnd() first.
    char peek() const { return atEnd() ? '\0' : s_[i_]; }
    void skip(std::size_t n = 1) { i_ = std::min(s_.size(), i_ + n); }
    void skipWsp() {
        while (!atEnd() && isWsp(s_[i_]))
            ++i_;
    }
    void skipCommaWsp() {
        skipWsp();
        if (peek() == ',') {
            ++i_;
            skipWsp();
        }
    }
    bool consume(char c) {
        if (peek() != c) return false;
        ++i_;
        return true;
    }
    bool atNumberStart() const {
        char c = peek();
        return isDigit(c) || c == '.' || c == '-' || c == '+';
    }
    std::string_view rest() const { return s_.substr(i_); }

    // A number as SVG writes it: sign, digits, fraction, exponent; "1e2", ".5.5" (two numbers),
    // "-.5-1" (two numbers). Nullopt, and nothing read, when there is none or it is out of range.
    std::optional<double> number() {
        // Works on a copy of the position, j, and stores it back at the very end, so each failing
        // return leaves the scanner where it was.
        const std::size_t n = s_.size();
        std::size_t j = i_;
        if (j < n && (s_[j] == '+' || s_[j] == '-')) ++j;
        const std::size_t intStart = j;
        while (j < n && isDigit(s_[j]))
            ++j;
        const bool hasInt = j > intStart;
        bool hasFrac = false;
        if (j < n && s_[j] == '.') {
            std::size_t k = j + 1;
            while (k < n && isDigit(s_[k]))
                ++k;
            hasFrac = k > j + 1;
            // A point needs digits on one side at least: "5." is taken whole as 5 and ".5" as one
            // half, while a point alone is no number.
            if (hasFrac || hasInt) j = k;
        }
        if (!hasInt && !hasFrac) return std::nullopt;
        bool negativeExponent = false;
        // The e belongs to the number only when digits follow, with or without a sign. In "2em"
        // the scan stops after the 2 and leaves "em" for parseLength to read as the unit.
        if (j < n && (s_[j] == 'e' || s_[j] == 'E')) {
            std::size_t k = j + 1;
            if (k < n && (s_[k] == '+' || s_[k] == '-')) {
                negativeExponent = s_[k] == '-';
                ++k;
            }
            if (k < n && isDigit(s_[k])) {
                while (k < n && isDigit(s_[k]))
                    ++k;
                j = k;
            } else {
                negativeExponent = false;
            }
        }
        const char* first = s_.data() + i_;
        const char* last = s_.data() + j;
        if (*first == '+') ++first;
        double v = 0;
        // The shape is checked above: a number that does not read is out of range.
        if (!Numbers::parseDouble(std::string_view(first, static_cast<std::size_t>(last - first)), v)) {
            // The sign of the exponent tells the two failures apart: a number like 1e-999 becomes
            // 0, while 1e999 is refused.
            if (!negativeExponent) return std::nullopt;
            v = 0; // too small to tell from zero
        }
        if (!(std::abs(v) <= kMaxNumber)) return std::nullopt;
        i_ = j;
        return v;
    }

    // An arc flag: one character, 0 or 1, that needs no separator after it.
    std::optional<bool> flag() {
        char c = peek();
        if (c != '0' && c != '1') return std::nullopt;
        ++i_;
        return c == '1';
    }

  private:
    std::string_view s_;
    std::size_t i_ = 0;
};

// --- Path data -------------------------------------------------------------------------------

class PathBuilder {
  public:
    PathBuilder(std::vector<PathCommand>& out, std::size_t max) : out_(out), max_(max) {}
    bool room(std::size_t n) const { return out_.size() + n <= max_; }
    void moveTo(Point p) { out_.push_back({PathVerb::MoveTo, {p, {}, {}}}); }
    void lineTo(Point p) { out_.push_back({PathVerb::LineTo, {p, {}, {}}}); }
    void quadTo(Point c, Point p) { out_.push_back({PathVerb::QuadTo, {c, p, {}}}); }
    void cubicTo(Point c1, Point c2, Point p) { out_.push_back({PathVerb::CubicTo, {c1, c2, p}}); }
    void close() { out_.push_back({PathVerb::Close, {}}); }

    // An elliptical arc from p0 to p1 as up to four cubics, by the endpoint-to-centre conversion
    // of the SVG rules: radii too small to join the points are scaled up until they just do, a
    // zero radius makes a straight line and an arc ending where it starts is left out.
    void arcTo(Point p0, double rx, double ry, double angleDeg, bool large, bool sweep, Point p1) {
        if (p0.x == p1.x && p0.y == p1.y) return;
        rx = std::abs(rx);
        ry = std::abs(ry);
        if (rx == 0 || ry == 0) {
            lineTo(p1);
            return;
        }
        const double phi = std::fmod(angleDeg, 360.0) * std::numbers::pi / 180;
        const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
        const double dx2 = (p0.x - p1.x) / 2, dy2 = (p0.y - p1.y) / 2;
        // The SVG conversion from end points to centre: half the chord is turned into the
        // ellipse's own axes. From (10,0) to (0,10) with radii 10, no tilt and only sweep set, x1
        // is 5 and y1 is -5.
        const double x1 = cosPhi * dx2 + sinPhi * dy2;
        const double y1 = -sinPhi * dx2 + cosPhi * dy2;
        // Radii scaled to the points' distance first: squares of large coordinates overflow.
        const double lambda = (x1 / rx) * (x1 / rx) + (y1 / ry) * (y1 / ry);
        // Above 1 the ellipse cannot reach both points. Radii of 5 for points 20 apart give lambda
        // 4, so both are doubled to 10 and the arc becomes a half turn.
        if (lambda > 1) {
            const double s = std::sqrt(lambda);
            rx *= s;
            ry *= s;
        }
        const double xr = x1 / rx, yr = y1 / ry;
        const double q = xr * xr + yr * yr;
        // After the scaling above q is about 1 and may round to just over it; the max keeps the
        // square root real. In the example of the quarter arc q is 0.5 and coef 1.
        double coef = q > 0 ? std::sqrt(std::max(0.0, (1 - q) / q)) : 0;
        // Two centres fit the points and radii. Large and sweep being different picks the positive
        // side, being equal the negative one; the quarter arc of the example gets the centre
        // (0,0).
        if (large == sweep) coef = -coef;
        const double cxp = coef * rx * yr;
        const double cyp = -coef * ry * xr;
        const double cx = cosPhi * cxp - sinPhi * cyp + (p0.x + p1.x) / 2;
        const double cy = sinPhi * cxp + cosPhi * cyp + (p0.y + p1.y) / 2;
        const double ux = (x1 - cxp) / rx, uy = (y1 - cyp) / ry;
        const double vx = (-x1 - cxp) / rx, vy = (-y1 - cyp) / ry;
        // Start angle and signed turn about the centre: u and v point at p0 and p1 on the unit
        // circle. The example starts at 0 and turns by a quarter, from (1,0) to (0,1).
        const double theta1 = std::atan2(uy, ux);
        double dtheta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        // atan2 gives the shorter way round; a full turn is added or taken off when its direction
        // is not the one sweep asks for.
        if (!sweep && dtheta > 0) dtheta -= 2 * std::numbers::pi;
        if (sweep && dtheta < 0) dtheta += 2 * std::numbers::pi;
        // Tested before the conversion to int below, which is undefined for a value that is not
        // finite. Such an arc falls back to a straight line, so the path stays joined.
        if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(theta1) || !std::isfinite(dtheta) ||
            !std::isfinite(rx) || !std::isfinite(ry)) {
            lineTo(p1);
            return;
        }
        // One cubic per quarter turn begun. The small subtraction keeps a quarter turn that rounds
        // to slightly more than one at a single cubic.
        const int segments =
            std::clamp(static_cast<int>(std::ceil(std::abs(dtheta) / (std::numbers::pi / 2) - 1e-9)), 1, 4);
        const double delta = dtheta / segments;
        // The usual handle length for a circular arc drawn as a cubic: about 0.5523 of the radius
        // for a quarter turn. It has the sign of delta, which turns the handles round for arcs
        // that run backwards.
        const double t = 4.0 / 3.0 * std::tan(delta / 4);
        auto at = [&](double a) {
            const double ca = std::cos(a), sa = std::sin(a);
            return Point{cx + rx * ca * cosPhi - ry * sa * sinPhi, cy + rx * ca * sinPhi + ry * sa * cosPhi};
        };
        auto tangent = [&](double a) {
            const double ca = std::cos(a), sa = std::sin(a);
            return Point{-rx * sa * cosPhi - ry * ca * sinPhi, -rx * sa * sinPhi + ry * ca * cosPhi};
        };
        double a1 = theta1;
        Point from = p0;
        for (int i = 0; i < segments; ++i) {
            // The last piece takes the exact end angle and the exact p1 rather than the computed
            // ones, so rounding leaves no gap before the next command.
            const double a2 = i + 1 == segments ? theta1 + dtheta : a1 + delta;
            const Point to = i + 1 == segments ? p1 : at(a2);
            const Point d1 = tangent(a1), d2 = tangent(a2);
            cubicTo({from.x + t * d1.x, from.y + t * d1.y}, {to.x - t * d2.x, to.y - t * d2.y}, to);
            from = to;
            a1 = a2;
        }
    }

  private:
    std::vector<PathCommand>& out_;
    std::size_t max_;
};

// Reads the numbers a command needs, each followed by an optional comma; flags where asked.
bool readArgs(Scanner& sc, double* args, int count, int flag1 = -1, int flag2 = -1) {
    for (int i = 0; i < count; ++i) {
        sc.skipWsp();
        // A flag is one character, so numbers can be run together: in "0110 5" the flags are 0 and
        // 1 and the next number is 10.
        if (i == flag1 || i == flag2) {
            auto f = sc.flag();
            if (!f) return false;
            args[i] = *f ? 1 : 0;
        } else {
            auto v = sc.number();
            if (!v) return false;
            args[i] = *v;
        }
        sc.skipCommaWsp();
    }
    return true;
}

// The mirror image of a control point about the current point, for the smooth S and T commands:
// (3,4) about (5,5) gives (7,6).
Point reflect(Point ctrl, Point about) {
    return {2 * about.x - ctrl.x, 2 * about.y - ctrl.y};
}

// --- Small values ----------------------------------------------------------------------------

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// The CSS colour names.
constexpr NamedColor kColorNames[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};

// Gives -1 for anything but a hex digit. parseColor checks the whole text for that first, so its
// own digit() can cast the result to unsigned.
int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    c = lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One channel of rgb(): a number from 0 to 255 or a percentage.
std::optional<double> colorChannel(Scanner& sc, double scale) {
    sc.skipWsp();
    auto v = sc.number();
    if (!v) return std::nullopt;
    double x = *v;
    // A percentage is taken of scale, 255 for a colour and 1 for alpha: 50% gives 127.5 or 0.5.
    // The range is left to the caller to clamp.
    if (sc.consume('%')) x = x * scale / 100;
    sc.skipWsp();
    return x;
}

// Reads what stands between the brackets of rgb() or rgba(). Commas are required and nothing may
// follow the last channel, so rgb refuses both "1 2 3" and "1,2,3,4". An alpha not asked for stays
// 1.
std::optional<svg::Color> functionalColor(std::string_view args, bool withAlpha) {
    Scanner sc(args);
    double c[4] = {0, 0, 0, 1};
    const int count = withAlpha ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !sc.consume(',')) return std::nullopt;
        auto v = colorChannel(sc, i < 3 ? 255 : 1);
        if (!v) return std::nullopt;
        c[i] = *v;
    }
    if (!sc.atEnd()) return std::nullopt;
    // Clamped before rounding, so 300 becomes 255 and -5 becomes 0, and each channel fits its
    // eight bits when they are shifted together. 100%, 50%, 0 gives 0xFF8000, as 127.5 rounds up.
    auto byte = [](double x) { return static_cast<std::uint32_t>(std::lround(std::clamp(x, 0.0, 255.0))); };
    return svg::Color{byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]), std::clamp(c[3], 0.0, 1.0)};
}

// A length in user units. Percentages are of `percentOf`; em and ex of the font size.
std::optional<double> parseLength(std::string_view text, double fontSize, double percentOf) {
    text = trim(text);
    Scanner sc(text);
    auto v = sc.number();
    if (!v) return std::nullopt;
    // The unit must follow the number at once: "10 px" leaves " px", which matches nothing and
    // makes the length invalid.
    std::string_view unit = sc.rest();
    // Multiplied before divided, as librsvg does, so that the sizes agree to the last bit.
    double k = 1, per = 1;
    if (unit.empty() || equalsIgnoreCase(unit, "px"))
        k = 1;
    else if (equalsIgnoreCase(unit, "in"))
        k = kDpi;
    else if (equalsIgnoreCase(unit, "cm"))
        k = kDpi, per = 2.54;
    else if (equalsIgnoreCase(unit, "mm"))
        k = kDpi, per = 25.4;
    else if (equalsIgnoreCase(unit, "pt"))
        k = kDpi, per = 72;
    else if (equalsIgnoreCase(unit, "pc"))
        k = kDpi, per = 6;
    else if (equalsIgnoreCase(unit, "em"))
        k = fontSize;
    else if (equalsIgnoreCase(unit, "ex"))
        k = fontSize, per = 2;
    else if (unit == "%")
        k = percentOf, per = 100;
    else
        return std::nullopt;
    // 10mm gives 10 * 90 / 25.4, about 35.43; 50% of a width of 200 gives 50 * 200 / 100, which is
    // 100.
    const double x = *v * k / per;
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

bool isPercentage(std::string_view text) {
    text = trim(text);
    return !text.empty() && text.back() == '%';
}

// A number or a percentage, clamped to 0..1: the opacities.
std::optional<double> parseUnit(std::string_view text) {
    text = trim(text);
    Scanner sc(text);
    auto v = sc.number();
    if (!v) return std::nullopt;
    double x = *v;
    if (sc.consume('%')) x /= 100;
    if (!sc.atEnd()) return std::nullopt;
    return std::clamp(x, 0.0, 1.0);
}

// The first number of a list such as text's x="10 20 30".
std::optional<double> firstLength(std::string_view text, double fontSize, double percentOf) {
    text = trim(text);
    std::size_t end = 0;
    while (end < text.size() && !isWsp(text[end]) && text[end] != ',')
        ++end;
    return parseLength(text.substr(0, end), fontSize, percentOf);
}

// --- Style -----------------------------------------------------------------------------------

enum class PaintKind : std::uint8_t { None, Color, CurrentColor };
// A paint as declared. CurrentColor is kept as such and resolved only when an item is made, so an
// inherited currentColor takes the color of the element that draws, not of the one that declared
// it.
struct PaintSpec {
    PaintKind kind = PaintKind::None;
    svg::Color color;
};

// Nullopt means an invalid paint, which leaves the inherited one in force; a PaintSpec{} is a
// valid "none" that replaces it.
std::optional<PaintSpec> parsePaint(std::string_view text) {
    text = trim(text);
    if (text == "none") return PaintSpec{};
    if (equalsIgnoreCase(text, "currentColor")) return PaintSpec{PaintKind::CurrentColor, {}};
    if (text.starts_with("url(")) {
        // Gradients and patterns are not drawn: the fallback given after the reference is, or
        // nothing, as for a reference that leads nowhere.
        auto close = text.find(')');
        if (close == std::string_view::npos) return std::nullopt;
        // "url(#a) red" paints red and "url(#a)" paints nothing. A fallback that does not read
        // also paints nothing.
        std::string_view fallback = trim(text.substr(close + 1));
        if (fallback.empty()) return PaintSpec{};
        auto p = parsePaint(fallback);
        return p ? p : PaintSpec{};
    }
    if (auto c = svg::parseColor(text)) return PaintSpec{PaintKind::Color, *c};
    return std::nullopt;
}

// The properties read, each from its presentation attribute or from the style attribute, which
// wins.
enum Prop : int {
    kFill,
    kFillOpacity,
    kFillRule,
    kStroke,
    kStrokeOpacity,
    kStrokeWidth,
    kStrokeLinecap,
    kStrokeLinejoin,
    kStrokeMiterlimit,
    kStrokeDasharray,
    kStrokeDashoffset,
    kOpacity,
    kColor,
    kDisplay,
    kVisibility,
    kFontFamily,
    kFontSize,
    kFontWeight,
    kFontStyle,
    kTextAnchor,
    kLetterSpacing,
    kWidth,
    kHeight,
    kPropCount
};

// Indexed by Prop: a property added to one list must be added to the other at the same place, or
// names and values no longer belong together.
constexpr std::string_view kPropNames[kPropCount] = {
    "fill",
    "fill-opacity",
    "fill-rule",
    "stroke",
    "stroke-opacity",
    "stroke-width",
    "stroke-linecap",
    "stroke-linejoin",
    "stroke-miterlimit",
    "stroke-dasharray",
    "stroke-dashoffset",
    "opacity",
    "color",
    "display",
    "visibility",
    "font-family",
    "font-size",
    "font-weight",
    "font-style",
    "text-anchor",
    "letter-spacing",
    "width",
    "height",
};

// What one element declares, unparsed. The views point into the pugixml document, so they hold
// only while that document lives; a property the element does not name has no value.
struct Declarations {
    std::array<std::optional<std::string_view>, kPropCount> values{};
    std::optional<std::string_view> operator[](Prop p) const { return values[p]; }
};

int propIndex(std::string_view name, bool ignoreCase) {
    for (int i = 0; i < kPropCount; ++i)
        if (ignoreCase ? equalsIgnoreCase(name, kPropNames[i]) : name == kPropNames[i]) return i;
    return -1;
}

// Attributes are stored first and the style attribute is read after them, so its values overwrite
// theirs. Within the style attribute a later declaration overwrites an earlier one for the same
// reason.
Declarations declarationsOf(const pugi::xml_node& node) {
    Declarations d;
    for (const pugi::xml_attribute& a : node.attributes()) {
        const int i = propIndex(a.name(), false);
        if (i >= 0) d.values[i] = std::string_view(a.value());
    }
    std::string_view style = node.attribute("style").value();
    while (!style.empty()) {
        const std::size_t semi = std::min(style.find(';'), style.size());
        std::string_view decl = style.substr(0, semi);
        style.remove_prefix(std::min(style.size(), semi + 1));
        const std::size_t colon = decl.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view value = trim(decl.substr(colon + 1));
        if (auto bang = value.find('!'); bang != std::string_view::npos) value = trim(value.substr(0, bang));
        const int i = propIndex(trim(decl.substr(0, colon)), true);
        if (i >= 0) d.values[i] = value;
    }
    return d;
}

// The values an element draws with, passed down the tree by copy. The defaults are those of a
// drawing that declares nothing: filled opaque black, no outline. Display has no field, as enter()
// and collectText() test it before they compute a style.
struct Style {
    PaintSpec fill{PaintKind::Color, {0, 1}};
    double fillOpacity = 1;
    SvgFillRule fillRule = SvgFillRule::NonZero;
    PaintSpec stroke;
    double strokeOpacity = 1;
    double strokeWidth = 1;
    SvgLineCap lineCap = SvgLineCap::Butt;
    SvgLineJoin lineJoin = SvgLineJoin::Miter;
    double miterLimit = 4;
    std::vector<double> dashes;
    double dashOffset = 0;
    std::uint32_t color = 0;
    std::vector<std::string> families;
    double fontSize = kDefaultFontSize;
    bool bold = false;
    bool italic = false;
    SvgTextAnchor textAnchor = SvgTextAnchor::Start;
    double letterSpacing = 0;
    bool visible = true;
    bool preserveSpace = false;
    // The product of the element's opacity and its ancestors'.
    double opacity = 1;
};

// "'Open Sans', Arial" gives Open Sans and Arial: the quotes go, the order stays, empty names are
// dropped. An empty result is a sign for the caller to keep the inherited list.
std::vector<std::string> parseFamilies(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const std::size_t comma = std::min(text.find(','), text.size());
        std::string_view f = trim(text.substr(0, comma));
        text.remove_prefix(std::min(text.size(), comma + 1));
        if (f.size() >= 2 && (f.front() == '\'' || f.front() == '"') && f.back() == f.front())
            f = trim(f.substr(1, f.size() - 2));
        if (!f.empty()) out.emplace_back(f);
    }
    return out;
}

std::optional<std::vector<double>> parseDashes(std::string_view text, double fontSize, double diagonal) {
    text = trim(text);
    if (text == "none") return std::vector<double>{};
    std::vector<double> out;
    double sum = 0;
    while (!text.empty()) {
        std::size_t end = 0;
        while (end < text.size() && !isWsp(text[end]) && text[end] != ',')
            ++end;
        auto v = parseLength(text.substr(0, end), fontSize, diagonal);
        if (!v || *v < 0 || out.size() >= kMaxDashes) return std::nullopt;
        out.push_back(*v);
        sum += *v;
        text = trim(text.substr(end));
        if (!text.empty() && text.front() == ',') text = trim(text.substr(1));
    }
    if (out.empty()) return std::nullopt;
    // Lengths that add up to nothing would make a pattern that never advances, so the line is
    // solid.
    if (!(sum > 0) || !std::isfinite(sum)) return std::vector<double>{};
    // An odd list is repeated once so that dashes and gaps alternate evenly: 5 3 2 becomes 5 3 2 5
    // 3 2. n is fixed before the loop because the list grows while it is copied.
    if (out.size() % 2 == 1) {
        const std::size_t n = out.size();
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(out[i]);
    }
    return out;
}

// The viewport lengths that percentages refer to.
struct Viewport {
    // Hold until read() knows the root's size and replaces them, before any child is read.
    double w = 100;
    double h = 100;
    // The SVG reference for percentages that are neither of a width nor of a height, such as a
    // stroke width or a circle's radius: 353.55 for a viewport of 300 by 400.
    double diagonal() const { return std::sqrt((w * w + h * h) / 2); }
};

// The element's style from its parent's and its own declarations. Invalid values are ignored,
// as CSS ignores an invalid declaration; "inherit" keeps the parent's value.
Style computeStyle(const Style& parent, const Declarations& d, const pugi::xml_node& node,
                   const Viewport& vp) {
    // The copy is what makes inheritance work: the blocks below overwrite a field only after its
    // new value has been read. Opacity is the one set apart further down.
    Style s = parent;
    auto value = [&](Prop p) -> std::optional<std::string_view> {
        auto v = d[p];
        if (!v || trim(*v) == "inherit") return std::nullopt;
        return trim(*v);
    };
    // The font size first: em lengths of the other properties are of the element's own size.
    if (auto v = value(kFontSize)) {
        static constexpr std::pair<std::string_view, double> kSizes[] = {
            {"xx-small", kDefaultFontSize / 1.728}, {"x-small", kDefaultFontSize / 1.44},
            {"small", kDefaultFontSize / 1.2},      {"medium", kDefaultFontSize},
            {"large", kDefaultFontSize * 1.2},      {"x-large", kDefaultFontSize * 1.44},
            {"xx-large", kDefaultFontSize * 1.728},
        };
        std::optional<double> size;
        for (const auto& [name, px] : kSizes)
            if (*v == name) size = px;
        if (*v == "larger") size = parent.fontSize * 1.2;
        if (*v == "smaller") size = parent.fontSize / 1.2;
        // Here em and percentages refer to the parent's size, since the element's own is what is
        // being found: with a parent of 10, both "1.5em" and "150%" give 15.
        if (!size) size = parseLength(*v, parent.fontSize, parent.fontSize);
        if (size && *size >= 0) s.fontSize = std::min(*size, kMaxFontSize);
    }
    if (auto v = value(kFill))
        if (auto p = parsePaint(*v)) s.fill = *p;
    if (auto v = value(kStroke))
        if (auto p = parsePaint(*v)) s.stroke = *p;
    if (auto v = value(kFillOpacity))
        if (auto x = parseUnit(*v)) s.fillOpacity = *x;
    if (auto v = value(kStrokeOpacity))
        if (auto x = parseUnit(*v)) s.strokeOpacity = *x;
    if (auto v = value(kFillRule)) {
        if (*v == "nonzero") s.fillRule = SvgFillRule::NonZero;
        if (*v == "evenodd") s.fillRule = SvgFillRule::EvenOdd;
    }
    if (auto v = value(kStrokeWidth))
        if (auto x = parseLength(*v, s.fontSize, vp.diagonal()); x && *x >= 0) s.strokeWidth = *x;
    if (auto v = value(kStrokeLinecap)) {
        if (*v == "butt") s.lineCap = SvgLineCap::Butt;
        if (*v == "round") s.lineCap = SvgLineCap::Round;
        if (*v == "square") s.lineCap = SvgLineCap::Square;
    }
    if (auto v = value(kStrokeLinejoin)) {
        if (*v == "miter") s.lineJoin = SvgLineJoin::Miter;
        if (*v == "round") s.lineJoin = SvgLineJoin::Round;
        if (*v == "bevel") s.lineJoin = SvgLineJoin::Bevel;
    }
    if (auto v = value(kStrokeMiterlimit)) {
        Scanner sc(*v);
        // The whole value must be one number of at least 1, so neither "4px" nor "0.5" replaces
        // the inherited limit.
        if (auto x = sc.number(); x && sc.atEnd() && *x >= 1) s.miterLimit = *x;
    }
    if (auto v = value(kStrokeDasharray))
        if (auto dashes = parseDashes(*v, s.fontSize, vp.diagonal())) s.dashes = std::move(*dashes);
    if (auto v = value(kStrokeDashoffset))
        if (auto x = parseLength(*v, s.fontSize, vp.diagonal())) s.dashOffset = *x;
    if (auto v = value(kColor))
        if (auto c = svg::parseColor(*v)) s.color = c->rgb;
    if (auto v = value(kVisibility)) {
        if (*v == "visible") s.visible = true;
        if (*v == "hidden" || *v == "collapse") s.visible = false;
    }
    if (auto v = value(kFontFamily)) {
        auto families = parseFamilies(*v);
        if (!families.empty()) s.families = std::move(families);
    }
    // Weights come down to two faces: 600 and above is bold, so 500 is regular and 700 bold.
    // Bolder and lighter go straight to bold and regular, whatever the parent had.
    if (auto v = value(kFontWeight)) {
        if (*v == "normal" || *v == "lighter") s.bold = false;
        if (*v == "bold" || *v == "bolder") s.bold = true;
        Scanner sc(*v);
        if (auto x = sc.number(); x && sc.atEnd() && *x >= 1 && *x <= 1000) s.bold = *x >= 600;
    }
    if (auto v = value(kFontStyle)) {
        if (*v == "normal") s.italic = false;
        if (*v == "italic" || *v == "oblique") s.italic = true;
    }
    if (auto v = value(kTextAnchor)) {
        if (*v == "start") s.textAnchor = SvgTextAnchor::Start;
        if (*v == "middle") s.textAnchor = SvgTextAnchor::Middle;
        if (*v == "end") s.textAnchor = SvgTextAnchor::End;
    }
    if (auto v = value(kLetterSpacing)) {
        if (*v == "normal")
            s.letterSpacing = 0;
        else if (auto x = parseLength(*v, s.fontSize, vp.w))
            s.letterSpacing = std::clamp(*x, -kMaxFontSize, kMaxFontSize);
    }
    // Not inherited: the element's opacity multiplies its ancestors'.
    s.opacity = parent.opacity;
    // A group at 0.5 holding a shape at 0.5 gives the shape 0.25. The product goes into the paint
    // of each item through resolvePaint, not into a layer for the group.
    if (auto v = value(kOpacity))
        if (auto x = parseUnit(*v)) s.opacity *= *x;
    if (auto space = node.attribute("xml:space")) {
        std::string_view v = space.value();
        if (v == "preserve") s.preserveSpace = true;
        if (v == "default") s.preserveSpace = false;
    }
    return s;
}

// Turns a declared paint into the one stored in an item. The alpha is the product of the colour's
// own, the fill or stroke opacity and the accumulated opacity: 0.5 in each gives 0.125. A default
// SvgPaint stands for nothing painted.
SvgPaint resolvePaint(const PaintSpec& p, double opacity, const Style& s) {
    switch (p.kind) {
    case PaintKind::None:
        return {};
    case PaintKind::CurrentColor:
        return {false, s.color, std::clamp(opacity * s.opacity, 0.0, 1.0)};
    case PaintKind::Color:
        break;
    }
    return {false, p.color.rgb, std::clamp(p.color.alpha * opacity * s.opacity, 0.0, 1.0)};
}

// --- Geometry --------------------------------------------------------------------------------

// A bounding box being gathered; points that are not finite are never added.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;

    void add(Point p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        if (!any) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            any = true;
            return;
        }
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    void add(const Box& o) {
        // An empty box adds nothing; without this test its zeros would pull the origin in.
        if (!o.any) return;
        add(Point{o.x0, o.y0});
        add(Point{o.x1, o.y1});
    }
    Rect rect() const { return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{}; }
};

// Adds the points of a quadratic curve, or of a cubic below, where one coordinate turns back: with
// the end points, they bound the curve.
void addQuadExtrema(Box& box, Point p0, Point c, Point p1) {
    auto at = [&](double t) {
        const double u = 1 - t;
        return Point{u * u * p0.x + 2 * u * t * c.x + t * t * p1.x,
                     u * u * p0.y + 2 * u * t * c.y + t * t * p1.y};
    };
    const double dx = p0.x - 2 * c.x + p1.x, dy = p0.y - 2 * c.y + p1.y;
    if (dx != 0) {
        // Where the derivative is zero. With x going 0, 10, 0 it is -10 / -20, so t is 0.5 and x
        // there is 5: the box stops at the curve, not at the control point.
        const double t = (p0.x - c.x) / dx;
        if (t > 0 && t < 1) box.add(at(t));
    }
    if (dy != 0) {
        const double t = (p0.y - c.y) / dy;
        if (t > 0 && t < 1) box.add(at(t));
    }
}

void addCubicExtrema(Box& box, Point p0, Point c1, Point c2, Point p1) {
    auto at = [&](double t) {
        const double u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        return Point{a * p0.x + b * c1.x + c * c2.x + d * p1.x, a * p0.y + b * c1.y + c * c2.y + d * p1.y};
    };
    // Solves for the t values where one coordinate turns, but adds whole points, so x and y are
    // handled by two separate calls below.
    auto roots = [&](double q0, double q1, double q2, double q3) {
        // The derivative over 3: a t² + b t + c.
        const double a = -q0 + 3 * q1 - 3 * q2 + q3;
        const double b = 2 * (q0 - 2 * q1 + q2);
        const double c = q1 - q0;
        const double scale = std::max({std::abs(a), std::abs(b), std::abs(c)});
        if (!(scale > 0) || !std::isfinite(scale)) return;
        // Measured against the largest coefficient so that the test holds at any drawing size. A
        // near-zero a would be divided by below, so the equation is solved as linear: 0, 10, 10, 0
        // gives b = -20, c = 10 and t = 0.5, where the curve reaches 7.5.
        if (std::abs(a) <= 1e-12 * scale) {
            if (b != 0) {
                const double t = -c / b;
                if (t > 0 && t < 1) box.add(at(t));
            }
            return;
        }
        const double disc = b * b - 4 * a * c;
        if (disc < 0) return;
        const double r = std::sqrt(disc);
        for (double t : {(-b + r) / (2 * a), (-b - r) / (2 * a)})
            if (t > 0 && t < 1) box.add(at(t));
    };
    roots(p0.x, c1.x, c2.x, p1.x);
    roots(p0.y, c1.y, c2.y, p1.y);
}

// The exact bounds of an outline in the drawing's coordinates: the curves of the mapped control
// points are the mapped curves, so their extrema give tight bounds under any affine transform.
// A move with no segment after it adds nothing.
Box outlineBounds(const std::vector<PathCommand>& cmds, const Affine& m) {
    Box box;
    Point cur{}, start{};
    // Holds a move's point back until a segment starts from it, so "M100 100 M0 0 L10 10" is
    // bounded by 0,0 and 10,10 alone.
    bool pendingMove = false;
    for (const PathCommand& c : cmds) {
        switch (c.verb) {
        case PathVerb::MoveTo:
            cur = start = m.apply(c.pts[0]);
            pendingMove = true;
            continue;
        // Closing draws back to a point the box already holds, so it adds nothing and just moves
        // the current point.
        case PathVerb::Close:
            if (pendingMove) continue;
            cur = start;
            continue;
        default:
            break;
        }
        if (pendingMove) {
            box.add(cur);
            pendingMove = false;
        }
        switch (c.verb) {
        case PathVerb::LineTo:
            cur = m.apply(c.pts[0]);
            break;
        case PathVerb::QuadTo: {
            const Point q = m.apply(c.pts[0]), e = m.apply(c.pts[1]);
            addQuadExtrema(box, cur, q, e);
            cur = e;
            break;
        }
        case PathVerb::CubicTo: {
            const Point q1 = m.apply(c.pts[0]), q2 = m.apply(c.pts[1]), e = m.apply(c.pts[2]);
            addCubicExtrema(box, cur, q1, q2, e);
            cur = e;
            break;
        }
        default:
            break;
        }
        box.add(cur);
    }
    return box;
}

// Whether a point of the drawing is one a backend can take: finite, and within kMaxCoordinate,
// so that sizes and differences of such points are finite too.
bool inRange(Point q) {
    // A NaN compares false and is thus out of range too.
    return std::abs(q.x) <= kMaxCoordinate && std::abs(q.y) <= kMaxCoordinate;
}

// Points a verb leaves unused are (0,0) and are tested as well; they map to the transform's
// translation, so that must be in range too.
bool inRange(const std::vector<PathCommand>& cmds, const Affine& m) {
    for (const PathCommand& c : cmds)
        for (const Point& p : c.pts)
            if (!inRange(m.apply(p))) return false;
    return true;
}

// --- Text estimate ---------------------------------------------------------------------------

struct GlyphMetrics {
    double advance; // of the font size
    double top;     // of the ink above the baseline, of the font size
    double bottom;  // of the ink below the baseline, of the font size
};

// The printable ASCII characters of the shipped Lato faces, from space to tilde: the advance in
// the regular and the bold face, and the ink's top above and bottom below the baseline, in
// thousandths of the font size.
struct AsciiMetrics {
    short regular, bold, top, bottom;
};
// Indexed by the character code less 32: 'A' is 65, so entry 33, and its 677 is an advance of
// 0.677 of the font size in the regular face.
constexpr AsciiMetrics kLatoMetrics[95] = {
    {256, 243, 0, 0},      {269, 281, 717, 8},    {371, 396, 717, -460}, {580, 580, 717, 0},
    {580, 580, 820, 119},  {802, 820, 724, 9},    {712, 724, 725, 8},    {204, 212, 717, -460},
    {267, 275, 776, 147},  {267, 275, 776, 147},  {425, 425, 753, -431}, {580, 580, 583, -87},
    {227, 234, 118, 136},  {372, 373, 338, -262}, {236, 238, 118, 8},    {452, 466, 737, 45},
    {580, 580, 725, 8},    {580, 580, 718, 0},    {580, 580, 725, 0},    {580, 580, 725, 8},
    {580, 580, 717, 0},    {580, 580, 717, 8},    {580, 580, 717, 8},    {580, 580, 717, 0},
    {580, 580, 725, 8},    {580, 580, 725, 0},    {250, 258, 493, 8},    {262, 271, 493, 136},
    {580, 580, 556, -117}, {580, 580, 455, -219}, {580, 580, 556, -117}, {448, 460, 725, 8},
    {837, 844, 680, 120},  {677, 695, 717, 0},    {647, 659, 717, 0},    {668, 662, 725, 8},
    {761, 761, 717, 0},    {578, 575, 717, 0},    {566, 566, 717, 0},    {731, 726, 725, 8},
    {764, 771, 717, 0},    {280, 297, 717, 0},    {423, 430, 717, 8},    {663, 686, 717, 0},
    {514, 520, 717, 0},    {929, 945, 717, 0},    {764, 771, 717, 0},    {801, 808, 725, 8},
    {601, 619, 717, 0},    {801, 808, 725, 148},  {627, 643, 717, 0},    {543, 549, 725, 8},
    {591, 600, 717, 0},    {736, 743, 717, 9},    {677, 695, 717, 0},    {1036, 1051, 717, 0},
    {649, 671, 717, 0},    {624, 648, 717, 0},    {602, 606, 717, 0},    {306, 314, 767, 145},
    {452, 466, 737, 45},   {306, 314, 767, 145},  {580, 580, 717, -348}, {459, 467, -82, 143},
    {400, 400, 725, -581}, {497, 508, 516, 8},    {560, 568, 737, 7},    {478, 482, 515, 7},
    {560, 568, 737, 7},    {528, 534, 515, 7},    {351, 359, 727, 0},    {520, 528, 515, 183},
    {558, 564, 737, 0},    {240, 254, 730, 0},    {240, 254, 730, 182},  {508, 535, 737, 0},
    {236, 249, 737, 0},    {823, 838, 515, 0},    {558, 564, 515, 0},    {567, 575, 515, 7},
    {561, 568, 516, 172},  {560, 568, 516, 172},  {364, 373, 516, 0},    {433, 440, 515, 8},
    {359, 372, 671, 8},    {558, 564, 507, 8},    {516, 528, 507, 0},    {786, 803, 508, 0},
    {498, 522, 507, 0},    {516, 528, 507, 172},  {452, 460, 507, 0},    {301, 306, 767, 145},
    {251, 261, 767, 175},  {301, 306, 767, 145},  {580, 580, 384, -207},
};

// Accented Latin letters measure as their base letter, with the accent above it.
constexpr std::u32string_view kAccented = U"ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ";
// Runs parallel to kAccented, one base letter per accented one, so the two must keep the same
// length and order.
constexpr std::string_view kAccentBase = "AAAAAACEEEEIIIINOOOOOUUUUYaaaaaaceeeeiiiinooooouuuuyy";

// The average side bearing of a letter, of the font size: how far its ink stays within its advance.
constexpr double kSideBearing = 0.05;

// Maps what is not ASCII onto something the table holds, or returns a fixed guess. é becomes e
// with its advance of 0.528, but with a top of 0.74 in place of 0.515 to make room for the accent.
GlyphMetrics estimateGlyph(char32_t c, bool bold) {
    double accentTop = 0;
    if (auto i = kAccented.find(c); i != std::u32string_view::npos) {
        c = static_cast<unsigned char>(kAccentBase[i]);
        accentTop = c >= 'a' ? 0.74 : 0.9;
    } else if (c == 0x2018 || c == 0x2019) {
        c = '\'';
    } else if (c == 0x201C || c == 0x201D) {
        c = '"';
    } else if (c == 0xA0) {
        c = ' ';
    } else if (c == 0xB7) {
        return {0.24, 0.4, -0.29};
    } else if (c == 0x2013 || c == 0x2014) {
        return {c == 0x2013 ? 0.58 : 1.0, 0.34, -0.26};
    }
    if (c < 32 || c > 126) return {0.55, 0.72, 0};
    const AsciiMetrics& m = kLatoMetrics[c - 32];
    return {(bold ? m.bold : m.regular) / 1000.0, std::max(m.top / 1000.0, accentTop), m.bottom / 1000.0};
}

// How much wider than Lato the first family is, for the app's own families.
double familyWidth(const std::vector<std::string>& families) {
    // Only the first family counts. In estimateTextBounds the factor widens the advances and
    // leaves the heights alone.
    if (families.empty()) return 1;
    const std::string& f = families.front();
    if (equalsIgnoreCase(f, "Carbone") || equalsIgnoreCase(f, "Comfortaa")) return 1.2;
    if (equalsIgnoreCase(f, "SegoeUI") || equalsIgnoreCase(f, "Segoe UI") || equalsIgnoreCase(f, "Open Sans"))
        return 1.1;
    return 1;
}

} // namespace

// --- Public parsers ----------------------------------------------------------------------------

namespace svg {

// Reads path data into absolute commands, with H and V as lines, S as C, T as Q and arcs as
// cubics, so five verbs remain. At the first thing it cannot read it stops and returns what came
// before, which is how SVG treats broken path data.
std::vector<PathCommand> parsePath(std::string_view d, std::size_t maxCommands) {
    std::vector<PathCommand> out;
    PathBuilder b(out, maxCommands);
    Scanner sc(d);
    // cur is where the pen is, start where the open subpath began, lastCtrl the last control point
    // of a curve, all in absolute coordinates. lastCtrl is used only when prev shows that the
    // command before was a curve of the same degree.
    Point cur{}, start{}, lastCtrl{};
    char prev = 0; // the previous command, upper case
    char cmd = 0;
    bool afterClose = false;
    double a[7];
    while (true) {
        sc.skipWsp();
        if (sc.atEnd()) break;
        const char c = sc.peek();
        if (isAlpha(c)) {
            cmd = c;
            sc.skip();
        } else if (cmd != 0 && sc.atNumberStart()) {
            // The same command again; after a move, the pairs are lines.
            if (cmd == 'M')
                cmd = 'L';
            else if (cmd == 'm')
                cmd = 'l';
            else if (cmd == 'Z' || cmd == 'z')
                break;
        } else {
            break;
        }
        const char up = static_cast<char>(cmd >= 'a' ? cmd - 'a' + 'A' : cmd);
        const bool rel = cmd >= 'a';
        if (prev == 0 && up != 'M') break; // the data must start with a move
        // The origin for the coordinates of a relative command. cur is still zero for a leading
        // "m", so that one acts as absolute.
        const Point o = rel ? cur : Point{0, 0};
        // Five commands at most per step (an arc's four cubics and a move after a close).
        if (!b.room(5)) break;
        // A segment after a close starts a new subpath where the closed one started.
        auto segment = [&] {
            if (afterClose) b.moveTo(cur);
            afterClose = false;
        };
        switch (up) {
        case 'M':
            if (!readArgs(sc, a, 2)) return out;
            cur = start = {o.x + a[0], o.y + a[1]};
            b.moveTo(cur);
            afterClose = false;
            break;
        case 'L':
            if (!readArgs(sc, a, 2)) return out;
            // Called once the arguments have been read, so a broken command leaves no stray move,
            // and before cur changes, since the move must go to the closed subpath's start.
            segment();
            cur = {o.x + a[0], o.y + a[1]};
            b.lineTo(cur);
            break;
        case 'H':
            if (!readArgs(sc, a, 1)) return out;
            segment();
            cur.x = o.x + a[0];
            b.lineTo(cur);
            break;
        case 'V':
            if (!readArgs(sc, a, 1)) return out;
            segment();
            cur.y = (rel ? cur.y : 0) + a[0];
            b.lineTo(cur);
            break;
        case 'C': {
            if (!readArgs(sc, a, 6)) return out;
            segment();
            const Point c1{o.x + a[0], o.y + a[1]}, c2{o.x + a[2], o.y + a[3]};
            cur = {o.x + a[4], o.y + a[5]};
            b.cubicTo(c1, c2, cur);
            lastCtrl = c2;
            break;
        }
        case 'S': {
            if (!readArgs(sc, a, 4)) return out;
            segment();
            // Without a cubic just before, the first control point is the current point itself.
            // After a C with its second control at (3,4) that ended at (5,5), it is (7,6).
            const Point c1 = prev == 'C' || prev == 'S' ? reflect(lastCtrl, cur) : cur;
            const Point c2{o.x + a[0], o.y + a[1]};
            cur = {o.x + a[2], o.y + a[3]};
            b.cubicTo(c1, c2, cur);
            lastCtrl = c2;
            break;
        }
        case 'Q': {
            if (!readArgs(sc, a, 4)) return out;
            segment();
            const Point q{o.x + a[0], o.y + a[1]};
            cur = {o.x + a[2], o.y + a[3]};
            b.quadTo(q, cur);
            lastCtrl = q;
            break;
        }
        case 'T': {
            if (!readArgs(sc, a, 2)) return out;
            segment();
            const Point q = prev == 'Q' || prev == 'T' ? reflect(lastCtrl, cur) : cur;
            cur = {o.x + a[0], o.y + a[1]};
            b.quadTo(q, cur);
            lastCtrl = q;
            break;
        }
        case 'A': {
            if (!readArgs(sc, a, 7, 3, 4)) return out;
            segment();
            const Point end{o.x + a[5], o.y + a[6]};
            b.arcTo(cur, a[0], a[1], a[2], a[3] != 0, a[4] != 0, end);
            cur = end;
            break;
        }
        case 'Z':
            // A repeated Z adds no second close. The next segment starts where the subpath began,
            // and afterClose makes it begin with a move there: "M1 1 L5 1 Z L3 3" gives a move to
            // (1,1) before the line to (3,3).
            if (prev != 'Z') b.close();
            cur = start;
            afterClose = true;
            break;
        default:
            return out;
        }
        prev = up;
    }
    return out;
}

// One unknown name, wrong count or bad number rejects the whole list, so no half-applied transform
// comes back; an empty list leaves the default Affine.
std::optional<Affine> parseTransform(std::string_view list) {
    Scanner sc(list);
    Affine m;
    sc.skipWsp();
    while (!sc.atEnd()) {
        std::string_view rest = sc.rest();
        std::size_t n = 0;
        while (n < rest.size() && isAlpha(rest[n]))
            ++n;
        const std::string_view name = rest.substr(0, n);
        sc.skip(n);
        sc.skipWsp();
        if (!sc.consume('(')) return std::nullopt;
        double a[6];
        int count = 0;
        sc.skipWsp();
        // peek() gives zero at the end of the text, so a missing bracket is caught by number()
        // failing rather than by an endless loop.
        while (sc.peek() != ')') {
            if (count == 6) return std::nullopt;
            auto v = sc.number();
            if (!v) return std::nullopt;
            a[count++] = *v;
            sc.skipCommaWsp();
        }
        sc.skip();
        const double rad = count > 0 ? a[0] * std::numbers::pi / 180 : 0;
        Affine t;
        if (name == "matrix" && count == 6) {
            t = {a[0], a[1], a[2], a[3], a[4], a[5]};
        } else if (name == "translate" && (count == 1 || count == 2)) {
            t = {1, 0, 0, 1, a[0], count == 2 ? a[1] : 0};
        } else if (name == "scale" && (count == 1 || count == 2)) {
            t = {a[0], 0, 0, count == 2 ? a[1] : a[0], 0, 0};
        } else if (name == "rotate" && (count == 1 || count == 3)) {
            const double cs = std::cos(rad), sn = std::sin(rad);
            t = {cs, sn, -sn, cs, 0, 0};
            if (count == 3) {
                // Read from the right: the given centre is moved to the origin, turned about it
                // and moved back.
                t = Affine{1, 0, 0, 1, a[1], a[2]} * t * Affine{1, 0, 0, 1, -a[1], -a[2]};
            }
        } else if (name == "skewX" && count == 1) {
            t = {1, 0, std::tan(rad), 1, 0, 0};
        } else if (name == "skewY" && count == 1) {
            t = {1, std::tan(rad), 0, 1, 0, 0};
        } else {
            return std::nullopt;
        }
        // The last function in the list is applied first, as in SVG: "translate(10) scale(2)"
        // takes x = 1 to 2 and then to 12.
        m = m * t;
        sc.skipCommaWsp();
    }
    if (!m.finite()) return std::nullopt;
    return m;
}

std::optional<Color> parseColor(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') {
        std::string_view hex = text.substr(1);
        for (char c : hex)
            if (hexDigit(c) < 0) return std::nullopt;
        auto digit = [&](std::size_t i) { return static_cast<std::uint32_t>(hexDigit(hex[i])); };
        if (hex.size() == 3 || hex.size() == 4) {
            // A single digit stands for itself twice, and times 17 does that: 8 becomes 136, 0x88,
            // so #f80 is 0xFF8800.
            const std::uint32_t r = digit(0) * 17, g = digit(1) * 17, b = digit(2) * 17;
            const double alpha = hex.size() == 4 ? digit(3) * 17 / 255.0 : 1;
            return Color{r << 16 | g << 8 | b, alpha};
        }
        if (hex.size() == 6 || hex.size() == 8) {
            std::uint32_t v = 0;
            for (std::size_t i = 0; i < 6; ++i)
                v = v << 4 | digit(i);
            const double alpha = hex.size() == 8 ? (digit(6) * 16 + digit(7)) / 255.0 : 1;
            return Color{v, alpha};
        }
        return std::nullopt;
    }
    auto open = text.find('(');
    if (open != std::string_view::npos && text.back() == ')') {
        std::string_view fn = trim(text.substr(0, open));
        std::string_view args = text.substr(open + 1, text.size() - open - 2);
        if (equalsIgnoreCase(fn, "rgb")) return functionalColor(args, false);
        if (equalsIgnoreCase(fn, "rgba")) return functionalColor(args, true);
        return std::nullopt;
    }
    if (equalsIgnoreCase(text, "transparent")) return Color{0, 0};
    for (const NamedColor& c : kColorNames)
        if (equalsIgnoreCase(text, c.name)) return Color{c.rgb, 1};
    return std::nullopt;
}

} // namespace svg

// --- The reader --------------------------------------------------------------------------------

class SvgReader {
  public:
    explicit SvgReader(SvgDrawing& d) : d_(d) {}

    bool read(std::string_view text);

  private:
    enum class Kind { Group, NestedSvg, Shape, Text, Other };

    // Takes off the prefix svg: and no other; an element under another prefix keeps it, matches no
    // known name and becomes Other.
    static std::string_view localName(const pugi::xml_node& n) {
        std::string_view name = n.name();
        if (name.starts_with("svg:")) name.remove_prefix(4);
        return name;
    }
    static Kind kindOf(std::string_view name) {
        if (name == "g" || name == "a") return Kind::Group;
        if (name == "svg") return Kind::NestedSvg;
        if (name == "path" || name == "rect" || name == "circle" || name == "ellipse" || name == "line" ||
            name == "polyline" || name == "polygon")
            return Kind::Shape;
        if (name == "text") return Kind::Text;
        // What is not listed, such as defs or use, ends here: nothing in it is drawn and just its
        // ids are recorded.
        return Kind::Other;
    }

    // An element whose children are being read: the root, a group or a nested svg. The tree is
    // read with a stack of these rather than by recursion, so that deep nesting costs heap, not
    // the stack of the thread reading.
    struct Frame {
        pugi::xml_node next; // the next child to read
        Style style;
        Affine ctm;
        Box box;
        SvgPart* part;
        int depth;
    };
    void readTree(const pugi::xml_node& root, Style style, SvgPart* part);
    // Reads one element; a group comes back as the frame of its children.
    std::optional<Frame> enter(const pugi::xml_node& node, Frame& parent);
    void finishPart(SvgPart* part, const Box& box) const;
    std::vector<PathCommand> outline(const pugi::xml_node& node, std::string_view name, const Style& s);
    double length(const pugi::xml_node& node, const char* attr, const Style& s, double percentOf,
                  double fallback = 0) const;
    void addShape(const pugi::xml_node& node, std::string_view name, const Style& s, const Affine& ctm,
                  Box& out);
    void addText(const pugi::xml_node& node, const Style& s, const Affine& ctm, int depth, Box& out);

    // The state of a text element being read.
    struct TextState {
        SvgTextItem item;
        bool pending = true; // the next character starts a chunk
        // False when a tspan gave y alone: the chunk then starts where the text before it ended.
        bool pendingHasX = true;
        double pendingX = 0;
        double pendingY = 0;
        std::vector<std::string> ids; // of its tspans
    };
    // A text element or tspan whose children are being read.
    struct TextFrame {
        pugi::xml_node next;
        Style style;
        std::string raw; // character data not yet made into a run
        // Whether a child element came before this piece, which decides if its leading space
        // stays.
        bool elementBefore = false;
        int depth;
    };
    void collectText(const pugi::xml_node& node, const Style& s, TextState& st, int depth);
    void flushText(TextFrame& f, bool elementAfter, TextState& st);
    void addRun(std::string text, const Style& s, TextState& st);
    void positionFrom(const pugi::xml_node& node, const Style& s, TextState& st, bool isText) const;

    // Registers the element's id; the part it returns is filled in once the element is read.
    SvgPart* registerId(const pugi::xml_node& node);
    // The ids in a subtree that draws nothing: they are parts with nothing in them.
    void registerIdsIn(const pugi::xml_node& node, int depth);

    SvgDrawing& d_;
    Viewport vp_;
    // Running totals over the whole document, held against the limits in SvgDrawing; what goes
    // beyond them is left out and the rest is kept.
    std::size_t elements_ = 0;
    std::size_t commands_ = 0;
    std::size_t textBytes_ = 0;
};

// Opens a part at the current end of the item list; finishPart later takes the difference to count
// what the element added. Frames keep the returned pointer while more ids are added, so parts_
// must be a map whose values do not move on insertion.
SvgPart* SvgReader::registerId(const pugi::xml_node& node) {
    std::string_view id = node.attribute("id").value();
    if (id.empty()) return nullptr;
    // The first element with an id keeps it.
    auto [it, added] = d_.parts_.try_emplace(std::string(id), SvgPart{Rect{}, d_.items_.size(), 0});
    return added ? &it->second : nullptr;
}

void SvgReader::registerIdsIn(const pugi::xml_node& node, int depth) {
    // In document order, without recursion; depth is that of the node's children.
    pugi::xml_node n = node.first_child();
    // Walks by the tree's own links: down to a first child, else across to a sibling, climbing
    // until one is found. Reaching node again ends the walk, so nothing outside the subtree is
    // visited.
    while (n) {
        if (n.type() == pugi::node_element && elements_ < SvgDrawing::kMaxElements) {
            ++elements_;
            registerId(n);
        }
        if (n.first_child() && depth < SvgDrawing::kMaxDepth) {
            n = n.first_child();
            ++depth;
            continue;
        }
        while (n != node && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n == node) break;
        n = n.next_sibling();
    }
}

double SvgReader::length(const pugi::xml_node& node, const char* attr, const Style& s, double percentOf,
                         double fallback) const {
    auto a = node.attribute(attr);
    if (!a) return fallback;
    return parseLength(a.value(), s.fontSize, percentOf).value_or(fallback);
}

// Reads the root's size first, since percentages in the tree depend on it, then the tree. A false
// return can leave the drawing partly filled; fromData then throws it away.
bool SvgReader::read(std::string_view text) {
    // Must stay alive until the tree is read: nodes and Declarations point into it.
    pugi::xml_document doc;
    // White space between a text's tspans is text.
    const auto result = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata,
                                        pugi::encoding_auto);
    if (!result) return false;
    // One element and nothing but white space beside it, as XML wants.
    pugi::xml_node root;
    for (const pugi::xml_node& n : doc.children()) {
        if (n.type() == pugi::node_element) {
            if (root) return false;
            root = n;
        } else if (n.type() == pugi::node_pcdata && !trim(n.value()).empty()) {
            return false;
        }
    }
    if (!root || localName(root) != "svg") return false;

    const Declarations decls = declarationsOf(root);
    Style base;
    // A first pass just for the root's font size, which em lengths in its width and height need.
    // The style used for drawing is computed again below, once percentages have a viewport to
    // refer to.
    const Style rootStyle = computeStyle(base, decls, root, vp_);

    // The viewBox: four numbers; one that is negative in size or out of range is ignored.
    if (auto vb = root.attribute("viewBox")) {
        Scanner sc(vb.value());
        double v[4];
        bool ok = true;
        sc.skipWsp();
        for (int i = 0; i < 4 && ok; ++i) {
            auto x = sc.number();
            ok = x.has_value();
            if (ok) v[i] = *x;
            if (ok && i == 3) {
                const char c = sc.peek();
                ok = sc.atEnd() || isWsp(c) || c == ',';
            }
            sc.skipCommaWsp();
        }
        // A zero size is stored here and then fails the test on the bounds below, so such a file
        // is not read, while a negative size falls back to width and height.
        if (ok && v[2] >= 0 && v[3] >= 0) d_.viewBox_ = Rect{v[0], v[1], v[2], v[3]};
    }
    // Width and height as attributes or in the style attribute, which wins.
    auto rootLength = [&](Prop p) -> std::optional<double> {
        std::optional<std::string_view> v = decls[p];
        // A percentage has nothing to refer to at the root and counts as not given.
        if (!v || isPercentage(*v)) return std::nullopt;
        auto x = parseLength(*v, rootStyle.fontSize, 0);
        if (!x || *x < 0) return std::nullopt;
        return x;
    };
    d_.width_ = rootLength(kWidth);
    d_.height_ = rootLength(kHeight);
    // The viewBox decides the bounds when there is one; width and height are then kept beside it
    // and may be missing. Without it both are needed.
    if (d_.viewBox_) {
        d_.bounds_ = *d_.viewBox_;
    } else {
        // A width or height that is given but unreadable or negative makes the file unreadable.
        for (Prop p : {kWidth, kHeight}) {
            auto v = decls[p];
            if (v && !isPercentage(*v) && !(p == kWidth ? d_.width_ : d_.height_)) return false;
        }
        if (!d_.width_ || !d_.height_) return false;
        d_.bounds_ = Rect{0, 0, *d_.width_, *d_.height_};
    }
    if (!(d_.bounds_.w > 0 && d_.bounds_.h > 0)) return false;
    vp_ = {d_.bounds_.w, d_.bounds_.h};

    SvgPart* part = registerId(root);
    readTree(root, computeStyle(base, decls, root, vp_), part);
    return true;
}

// Closes what registerId opened, so it must run after the element's items have been added. With
// firstItem 3 and 7 items now, the part holds 4 of them, numbers 3 to 6.
void SvgReader::finishPart(SvgPart* part, const Box& box) const {
    if (!part) return;
    part->box = box.rect();
    part->itemCount = d_.items_.size() - part->firstItem;
}

void SvgReader::readTree(const pugi::xml_node& root, Style style, SvgPart* part) {
    std::vector<Frame> stack;
    stack.push_back({root.first_child(), std::move(style), Affine{}, Box{}, part, 0});
    while (!stack.empty()) {
        // Valid only until the stack changes: push_back may move the frames and pop_back ends this
        // one. That is why the box is copied before the pop.
        Frame& top = stack.back();
        if (!top.next) {
            const Box box = top.box;
            finishPart(top.part, box);
            stack.pop_back();
            // The finished box goes up one level, so a group's part also covers what its
            // descendants cover.
            if (!stack.empty()) stack.back().box.add(box);
            continue;
        }
        const pugi::xml_node node = top.next;
        // Moved on before the child is read, so that returning to this frame goes on with the
        // following sibling.
        top.next = node.next_sibling();
        if (node.type() != pugi::node_element) continue;
        if (auto child = enter(node, top)) stack.push_back(std::move(*child));
    }
}

std::optional<SvgReader::Frame> SvgReader::enter(const pugi::xml_node& node, Frame& parent) {
    const int depth = parent.depth + 1;
    if (depth > SvgDrawing::kMaxDepth || elements_ >= SvgDrawing::kMaxElements) return std::nullopt;
    ++elements_;
    // Registered before the kind is known, so ids on elements that draw nothing are found by
    // part() as well, with an empty rectangle.
    SvgPart* part = registerId(node);
    const std::string_view name = localName(node);
    const Kind kind = kindOf(name);
    if (kind == Kind::Other) {
        registerIdsIn(node, depth + 1);
        return std::nullopt;
    }
    const Declarations decls = declarationsOf(node);
    if (auto display = decls[kDisplay]; display && trim(*display) == "none") {
        registerIdsIn(node, depth + 1);
        return std::nullopt;
    }
    Style s = computeStyle(parent.style, decls, node, vp_);
    Affine ctm = parent.ctm;
    // The element's own transform is applied to points first, then its ancestors', hence on the
    // right. One that does not read is ignored.
    if (auto t = node.attribute("transform"))
        if (auto m = svg::parseTransform(t.value())) ctm = ctm * *m;

    if (kind == Kind::NestedSvg) {
        // Placed at its x and y with its viewBox fitted into its width and height, as
        // preserveAspectRatio says; what it draws outside its box is not clipped.
        const double x = length(node, "x", s, vp_.w), y = length(node, "y", s, vp_.h);
        const double w = length(node, "width", s, vp_.w, vp_.w), h = length(node, "height", s, vp_.h, vp_.h);
        if (!(w > 0 && h > 0)) return std::nullopt;
        Affine place{1, 0, 0, 1, x, y};
        if (auto vb = node.attribute("viewBox")) {
            Scanner sc(vb.value());
            double v[4];
            bool ok = true;
            for (int i = 0; i < 4 && ok; ++i) {
                sc.skipWsp();
                auto n = sc.number();
                ok = n.has_value();
                if (ok) v[i] = *n;
                sc.skipCommaWsp();
            }
            if (ok && v[2] > 0 && v[3] > 0) {
                std::string_view par = trim(node.attribute("preserveAspectRatio").value());
                // The default fits the whole viewBox in, centred. A viewBox of 0 0 100 50 in 200
                // by 200 gives scales 2 and 4; both become 2, and half of the 100 left over puts
                // it 50 down.
                double sx = w / v[2], sy = h / v[3];
                double ax = 0.5, ay = 0.5;
                if (par.starts_with("none")) {
                    ax = ay = 0;
                } else {
                    // The form is xMidYMid: the three letters after the x and the three after the
                    // Y say how much of the left-over space goes before the drawing, none for Min,
                    // all for Max, otherwise half.
                    if (par.size() >= 8 && par[0] == 'x') {
                        const std::string_view xs = par.substr(1, 3), ys = par.substr(5, 3);
                        ax = xs == "Min" ? 0 : xs == "Max" ? 1 : 0.5;
                        ay = ys == "Min" ? 0 : ys == "Max" ? 1 : 0.5;
                    }
                    const double k =
                        par.find("slice") != std::string_view::npos ? std::max(sx, sy) : std::min(sx, sy);
                    sx = sy = k;
                }
                // The last term brings the viewBox's own left edge to the aligned place: with v[0]
                // = -50 and scale 2 the drawing moves 100 to the right.
                const double tx = x + (w - v[2] * sx) * ax - v[0] * sx;
                const double ty = y + (h - v[3] * sy) * ay - v[1] * sy;
                place = {sx, 0, 0, sy, tx, ty};
            }
        }
        ctm = ctm * place;
    }
    // Nested scales can overflow together; a subtree under such a transform could not be placed,
    // so just its ids are kept.
    if (!ctm.finite()) {
        registerIdsIn(node, depth + 1);
        return std::nullopt;
    }
    if (kind == Kind::Group || kind == Kind::NestedSvg)
        return Frame{node.first_child(), std::move(s), ctm, Box{}, part, depth};
    // Leaves are finished at once: their box goes to the parent here, while a group's goes up when
    // readTree pops its frame.
    Box box;
    if (kind == Kind::Shape) addShape(node, name, s, ctm, box);
    if (kind == Kind::Text) addText(node, s, ctm, depth, box);
    parent.box.add(box);
    finishPart(part, box);
    return std::nullopt;
}

std::vector<PathCommand> SvgReader::outline(const pugi::xml_node& node, std::string_view name,
                                            const Style& s) {
    const std::size_t room = SvgDrawing::kMaxCommands - std::min(commands_, SvgDrawing::kMaxCommands);
    std::vector<PathCommand> cmds;
    // The basic shapes below do not ask room() themselves. The longest, a rounded rectangle, takes
    // 10 commands: a move, four lines, four corners of one cubic each and a close.
    if (room < 16) return cmds;
    PathBuilder b(cmds, room);
    const double diag = vp_.diagonal();
    if (name == "path") return svg::parsePath(node.attribute("d").value(), room);
    if (name == "rect") {
        const double x = length(node, "x", s, vp_.w), y = length(node, "y", s, vp_.h);
        const double w = length(node, "width", s, vp_.w), h = length(node, "height", s, vp_.h);
        // No command means nothing drawn, the SVG rule for a side that is zero; addShape stops on
        // an empty outline.
        if (!(w > 0 && h > 0)) return cmds;
        // A missing or negative radius takes the other one; both are at most half the side.
        std::optional<double> rx, ry;
        if (node.attribute("rx")) rx = parseLength(node.attribute("rx").value(), s.fontSize, vp_.w);
        if (node.attribute("ry")) ry = parseLength(node.attribute("ry").value(), s.fontSize, vp_.h);
        if (rx && *rx < 0) rx.reset();
        if (ry && *ry < 0) ry.reset();
        if (!rx) rx = ry;
        if (!ry) ry = rx;
        // rx = 30 alone on a rectangle 40 by 20 is copied to ry, then the two are cut to 20 and
        // 10.
        const double r = std::min(rx.value_or(0), w / 2), q = std::min(ry.value_or(0), h / 2);
        if (r <= 0 || q <= 0) {
            b.moveTo({x, y});
            b.lineTo({x + w, y});
            b.lineTo({x + w, y + h});
            b.lineTo({x, y + h});
            b.close();
            return cmds;
        }
        // Leaves out an edge of no length, as when the radius is half the side: width 20 with
        // radius 10 has no straight top.
        auto line = [&](Point from, Point to) {
            if (from.x != to.x || from.y != to.y) b.lineTo(to);
        };
        b.moveTo({x + r, y});
        line({x + r, y}, {x + w - r, y});
        b.arcTo({x + w - r, y}, r, q, 0, false, true, {x + w, y + q});
        line({x + w, y + q}, {x + w, y + h - q});
        b.arcTo({x + w, y + h - q}, r, q, 0, false, true, {x + w - r, y + h});
        line({x + w - r, y + h}, {x + r, y + h});
        b.arcTo({x + r, y + h}, r, q, 0, false, true, {x, y + h - q});
        line({x, y + h - q}, {x, y + q});
        b.arcTo({x, y + q}, r, q, 0, false, true, {x + r, y});
        b.close();
        return cmds;
    }
    if (name == "circle" || name == "ellipse") {
        const double cx = length(node, "cx", s, vp_.w), cy = length(node, "cy", s, vp_.h);
        double rx = 0, ry = 0;
        if (name == "circle") {
            rx = ry = length(node, "r", s, diag);
        } else {
            // Either radius missing takes the other's value.
            const bool hasRx = !node.attribute("rx").empty(), hasRy = !node.attribute("ry").empty();
            // The fallback -1 marks a radius that is missing or does not read, so a given 0 stays
            // 0 and draws nothing.
            rx = length(node, "rx", s, vp_.w, -1);
            ry = length(node, "ry", s, vp_.h, -1);
            if (!hasRx || rx < 0) rx = ry;
            if (!hasRy || ry < 0) ry = rx;
        }
        if (!(rx > 0 && ry > 0)) return cmds;
        // The right, bottom, left and top points in that order, which with y pointing down is the
        // direction of sweep = true, so each arc is the short quarter between neighbours.
        const Point p[4] = {{cx + rx, cy}, {cx, cy + ry}, {cx - rx, cy}, {cx, cy - ry}};
        b.moveTo(p[0]);
        for (int i = 0; i < 4; ++i)
            b.arcTo(p[i], rx, ry, 0, false, true, p[(i + 1) % 4]);
        b.close();
        return cmds;
    }
    if (name == "line") {
        b.moveTo({length(node, "x1", s, vp_.w), length(node, "y1", s, vp_.h)});
        b.lineTo({length(node, "x2", s, vp_.w), length(node, "y2", s, vp_.h)});
        return cmds;
    }
    // polyline, polygon: pairs of numbers, up to the first that cannot be read.
    Scanner sc(node.attribute("points").value());
    bool first = true;
    // Room for two, so that the close of a polygon still fits after the last point.
    while (b.room(2)) {
        double a[2];
        sc.skipWsp();
        // A last x without its y fails here and is dropped: "0,0 10,0 10" gives two points.
        if (sc.atEnd() || !readArgs(sc, a, 2)) break;
        if (first)
            b.moveTo({a[0], a[1]});
        else
            b.lineTo({a[0], a[1]});
        first = false;
    }
    if (cmds.size() < 2) return {};
    if (name == "polygon") b.close();
    return cmds;
}

void SvgReader::addShape(const pugi::xml_node& node, std::string_view name, const Style& s, const Affine& ctm,
                         Box& out) {
    std::vector<PathCommand> cmds = outline(node, name, s);
    // An outline that reaches beyond the range is not drawn.
    if (cmds.empty() || !inRange(cmds, ctm)) return;
    commands_ += cmds.size();
    out.add(outlineBounds(cmds, ctm));
    // A hidden shape still takes its room in the boxes of its part and groups, but no item is
    // made.
    if (!s.visible) return;
    SvgPathItem item;
    item.commands = std::move(cmds);
    item.fill = resolvePaint(s.fill, s.fillOpacity, s);
    item.fillRule = s.fillRule;
    item.stroke = s.strokeWidth > 0 ? resolvePaint(s.stroke, s.strokeOpacity, s) : SvgPaint{};
    item.strokeWidth = s.strokeWidth;
    item.lineCap = s.lineCap;
    item.lineJoin = s.lineJoin;
    item.miterLimit = s.miterLimit;
    item.dashes = s.dashes;
    item.dashOffset = s.dashOffset;
    item.transform = ctm;
    d_.items_.emplace_back(std::move(item));
}

// Notes where the next character goes without starting a chunk yet; addRun does that when there is
// text, so an empty tspan leaves no chunk behind.
void SvgReader::positionFrom(const pugi::xml_node& node, const Style& s, TextState& st, bool isText) const {
    std::optional<double> x, y;
    if (auto a = node.attribute("x")) x = firstLength(a.value(), s.fontSize, vp_.w);
    if (auto a = node.attribute("y")) y = firstLength(a.value(), s.fontSize, vp_.h);
    if (isText) {
        st.pending = true;
        st.pendingHasX = true;
        st.pendingX = x.value_or(0);
        st.pendingY = y.value_or(0);
        return;
    }
    if (!x && !y) return;
    // Text has been placed since the last position, so a new chunk is due: x follows the pen and y
    // stays on the last chunk's line unless given. A position still waiting is merely amended:
    // text at 5,5 whose first tspan has y = 20 starts at 5,20.
    if (!st.pending) {
        st.pending = true;
        st.pendingHasX = false;
        st.pendingY = st.item.chunks.empty() ? 0 : st.item.chunks.back().anchor.y;
    }
    if (x) {
        st.pendingHasX = true;
        st.pendingX = *x;
    }
    if (y) st.pendingY = *y;
}

void SvgReader::addRun(std::string text, const Style& s, TextState& st) {
    if (text.empty()) return;
    const std::size_t room = SvgDrawing::kMaxTextBytes - std::min(textBytes_, SvgDrawing::kMaxTextBytes);
    if (text.size() > room) {
        // Cut on a character boundary.
        std::size_t n = room;
        // text[n] is the first byte cut off; while it is a continuation byte, 10xxxxxx, the cut
        // would split a character. With room for 1 byte and a two-byte é, n goes to 0 and the run
        // is dropped.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
        text.resize(n);
        if (text.empty()) return;
    }
    textBytes_ += text.size();
    // The first text after a position opens the chunk, and the style of that text decides the
    // anchor for all of it.
    if (st.pending || st.item.chunks.empty()) {
        SvgTextChunk chunk;
        chunk.anchor = {st.pendingHasX ? st.pendingX : 0, st.pendingY};
        chunk.xFromPen = !st.pendingHasX;
        chunk.textAnchor = s.textAnchor;
        st.item.chunks.push_back(std::move(chunk));
        st.pending = false;
    }
    SvgTextRun run;
    run.text = std::move(text);
    run.families = s.families;
    run.fontSize = s.fontSize;
    run.bold = s.bold;
    run.italic = s.italic;
    run.letterSpacing = s.letterSpacing;
    // Hidden text is kept with no paint, as it must still push what follows along.
    run.fill = s.visible ? resolvePaint(s.fill, s.fillOpacity, s) : SvgPaint{};
    auto& runs = st.item.chunks.back().runs;
    if (!runs.empty()) {
        SvgTextRun& last = runs.back();
        // Text in the same style joins the chunk's last run, so that a change of element alone
        // does not cut a run in two.
        if (last.families == run.families && last.fontSize == run.fontSize && last.bold == run.bold &&
            last.italic == run.italic && last.letterSpacing == run.letterSpacing && last.fill == run.fill) {
            last.text += run.text;
            return;
        }
    }
    runs.push_back(std::move(run));
}

// Makes a run of the character data gathered so far, with white space as SVG treats it by
// default: newlines are dropped, tabs become spaces, runs of spaces become one, and spaces are
// stripped at the start of a piece of text that has no element before it among its siblings and
// at the end of one that has no element after it (as librsvg does: "a<tspan> b</tspan>" reads
// "ab"). With xml:space="preserve", newlines and tabs become spaces and every space stays.
void SvgReader::flushText(TextFrame& f, bool elementAfter, TextState& st) {
    if (f.raw.empty()) return;
    std::string out;
    out.reserve(f.raw.size());
    for (char c : f.raw) {
        if (f.style.preserveSpace) {
            out += c == '\n' || c == '\t' ? ' ' : c;
            continue;
        }
        if (c == '\n' || c == '\r') continue;
        if (c == '\t') c = ' ';
        // Looks at what is already written, so the check reaches across a dropped newline: a
        // space, a newline and a space come out as one space.
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    if (!f.style.preserveSpace) {
        if (!f.elementBefore && !out.empty() && out.front() == ' ') out.erase(0, 1);
        if (!elementAfter && !out.empty() && out.back() == ' ') out.pop_back();
    }
    // Emptied before the next piece is gathered, or the text before a tspan would be repeated
    // after it.
    f.raw.clear();
    // Broken UTF-8 becomes U+FFFD here rather than in every backend.
    addRun(Unicode::toUtf8(Unicode::toU32(out)), f.style, st);
}

// Goes through the text's children with its own stack, as readTree does. Character data piles up
// in raw until an element or the end is met, and is then flushed in the style of the element that
// holds it.
void SvgReader::collectText(const pugi::xml_node& node, const Style& s, TextState& st, int depth) {
    std::vector<TextFrame> stack;
    stack.push_back({node.first_child(), s, {}, false, depth});
    while (!stack.empty()) {
        TextFrame& f = stack.back();
        if (!f.next) {
            flushText(f, false, st);
            stack.pop_back();
            continue;
        }
        const pugi::xml_node child = f.next;
        f.next = child.next_sibling();
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            f.raw += child.value();
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        // Must come before positionFrom below: the text gathered so far belongs to the old
        // position, not to the tspan's.
        flushText(f, true, st);
        f.elementBefore = true;
        if (f.depth >= SvgDrawing::kMaxDepth || elements_ >= SvgDrawing::kMaxElements) continue;
        ++elements_;
        const std::string_view name = localName(child);
        if (name != "tspan" && name != "a") continue;
        // Kept aside, since the box is the whole text's and is not known yet; addText registers
        // them.
        if (std::string_view id = child.attribute("id").value(); !id.empty()) st.ids.emplace_back(id);
        const Declarations decls = declarationsOf(child);
        if (auto display = decls[kDisplay]; display && trim(*display) == "none") continue;
        Style cs = computeStyle(f.style, decls, child, vp_);
        positionFrom(child, cs, st, false);
        // f refers into the stack and may dangle once push_back has moved the frames, so nothing
        // may use it afterwards.
        const int childDepth = f.depth + 1;
        stack.push_back({child.first_child(), std::move(cs), {}, false, childDepth});
    }
}

void SvgReader::addText(const pugi::xml_node& node, const Style& s, const Affine& ctm, int depth, Box& out) {
    TextState st;
    st.item.transform = ctm;
    positionFrom(node, s, st, true);
    collectText(node, s, st, depth + 1);
    if (st.item.chunks.empty()) return;
    // Nor is a text beyond it.
    for (const SvgTextChunk& chunk : st.item.chunks)
        if (!inRange(ctm.apply(chunk.anchor))) return;
    // Empty when the text has no ink, as with spaces alone; the item is then still added, with an
    // empty box.
    auto estimate = SvgDrawing::estimateTextBounds(st.item);
    if (estimate &&
        !(inRange(Point{estimate->x, estimate->y}) && inRange(Point{estimate->right(), estimate->bottom()})))
        return;
    Box box;
    if (auto r = estimate) {
        box.add(Point{r->x, r->y});
        box.add(Point{r->right(), r->bottom()});
    }
    out.add(box);
    // librsvg gives a tspan the bounds of its whole text.
    for (const std::string& id : st.ids)
        d_.parts_.try_emplace(id, SvgPart{box.rect(), d_.items_.size(), 1});
    // Added after the ids, as their parts use the size before this line as the text's index.
    d_.items_.emplace_back(std::move(st.item));
}

std::optional<Rect> SvgDrawing::estimateTextBounds(const SvgTextItem& text) {
    Box box;
    double pen = 0;
    for (const SvgTextChunk& chunk : text.chunks) {
        // The ink runs from the chunk's start to the last character's advance, without the
        // letter spacing after it, less the side bearings of the first and last characters.
        double advance = 0, inkStart = 0, inkEnd = 0, top = 0, bottom = 0;
        bool inked = false;
        for (const SvgTextRun& run : chunk.runs) {
            const double k = run.fontSize * familyWidth(run.families);
            for (char32_t c : Unicode::toU32(run.text)) {
                const GlyphMetrics g = estimateGlyph(c, run.bold);
                advance += g.advance * k;
                if (c != ' ' && c != 0xA0) {
                    // For one regular A at size 10 the advance is 6.77 and the ink runs from 0.5
                    // to 6.27, with its top 7.17 above the baseline.
                    if (!inked) inkStart = advance - g.advance * k + kSideBearing * run.fontSize;
                    inkEnd = advance - kSideBearing * run.fontSize;
                    // The first inked character sets top and bottom outright instead of comparing
                    // with 0, so a lone hyphen gets a box that ends above the baseline.
                    if (!inked || g.top * run.fontSize > top) top = g.top * run.fontSize;
                    if (!inked || g.bottom * run.fontSize > bottom) bottom = g.bottom * run.fontSize;
                    inked = true;
                }
                // Added after inkEnd is taken, so it counts towards the anchor and the pen but not
                // the last character's ink.
                advance += run.letterSpacing;
            }
        }
        const double x = chunk.xFromPen ? pen : chunk.anchor.x;
        const double start = chunk.textAnchor == SvgTextAnchor::Middle ? x - advance / 2
                             : chunk.textAnchor == SvgTextAnchor::End  ? x - advance
                                                                       : x;
        pen = start + advance;
        if (!inked) continue;
        const double y = chunk.anchor.y;
        // All four corners are mapped, since under a rotation any of them can be the outermost.
        for (Point p : {Point{start + inkStart, y - top}, Point{start + inkEnd, y - top},
                        Point{start + inkStart, y + bottom}, Point{start + inkEnd, y + bottom}})
            box.add(text.transform.apply(p));
    }
    if (!box.any) return std::nullopt;
    return box.rect();
}

// Returns nothing rather than a partly read drawing when the document or its root size fails;
// faults further down cost just the element or value concerned.
std::optional<SvgDrawing> SvgDrawing::fromData(std::string_view svg) {
    SvgDrawing d;
    SvgReader reader(d);
    if (!reader.read(svg)) return std::nullopt;
    return d;
}

std::optional<Rect> SvgDrawing::part(const std::string& id) const {
    auto it = parts_.find(id);
    // An unknown id gives nullopt; a known one that draws nothing gives an empty rectangle.
    if (it == parts_.end()) return std::nullopt;
    return it->second.box;
}

} // namespace platform
