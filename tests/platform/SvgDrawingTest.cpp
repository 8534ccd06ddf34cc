/*
 * Checks the drawing that SvgDrawing::fromData reads from SVG text, with librsvg, reached through
 * RsvgSymbol, as the reference for boxes and pictures. One route compares numbers: the drawing's
 * bounds and the boxes of its named parts against librsvg's. The other draws the items through
 * Cairo and Pango with renderDrawing, has librsvg draw the same text with renderLibrsvg, and
 * counts the pixels that disagree with shareDiffering. The remaining tests feed short strings or
 * documents to the parsers and compare the result with values worked out by hand. Tests that
 * measure or draw text against librsvg call installFonts first, because the font registry is
 * shared by them all.
 */
#include "platform/drawing/SvgDrawing.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/RsvgSymbol.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <variant>

using platform::Affine;
using platform::PathCommand;
using platform::PathVerb;
using platform::Point;
using platform::Rect;
using platform::RsvgSymbol;
using platform::SvgDrawing;
using platform::SvgPathItem;
using platform::SvgTextItem;

namespace {

// --- The shipped art --------------------------------------------------------------------------

struct ArtFile {
    // The file name without its extension. It orders the list, labels failures and printed
    // figures, and is the name handed to RsvgSymbol.
    std::string name;
    // The bytes of the file as they stand on disk.
    std::string text;
};

// Reads each SVG file directly inside the art directory, without going into subdirectories. A
// missing directory makes the iterator throw, which fails the test that called; a directory with
// no SVG gives an empty list, so a caller that loops over it checks nothing unless it tests for
// that.
std::vector<ArtFile> shippedArt() {
    std::vector<ArtFile> files;
    for (const auto& e : std::filesystem::directory_iterator(GRAMMATICA_SOURCE_DIR "/Ressources/art")) {
        // The comparison is case sensitive: "badge.svg" is taken and "badge.SVG" is passed over.
        if (e.path().extension() != ".svg") continue;
        // Opened as binary so that line endings reach both readers unchanged on every platform;
        // white space matters inside text elements.
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        files.push_back({e.path().stem().string(), ss.str()});
    }
    // Directory iteration has no defined order. Sorting by name keeps failures and printed figures
    // in the same order from one run or machine to the next.
    std::sort(files.begin(), files.end(), [](const ArtFile& a, const ArtFile& b) { return a.name < b.name; });
    return files;
}

// Installs the fonts at the first call and does nothing afterwards, so tests can run alone or in
// any order. It returns void because ASSERT_TRUE leaves the function with a plain return; that
// return ends this helper, not the test that called it.
void installFonts() {
    if (!platform::FontRegistry::installed()) {
        ASSERT_TRUE(platform::FontRegistry::install(GRAMMATICA_SOURCE_DIR "/Ressources/fonts"));
    }
}

// Figures are printed when GRAMMATICA_SVG_FIGURES is set.
bool printFigures() {
    // Whether the variable exists is what counts, so setting it to 0 or to nothing also turns the
    // figures on.
    return std::getenv("GRAMMATICA_SVG_FIGURES") != nullptr;
}

// Written in the order x, y, width, height, not as four edges, so edgeDistance cannot be read
// straight off two of these strings.
std::string describe(const Rect& r) {
    std::ostringstream os;
    os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
    return os.str();
}

// The largest distance between corresponding edges of two rectangles.
double edgeDistance(const Rect& a, const Rect& b) {
    // Edges are compared rather than positions and sizes, so that a box wrong on one side counts
    // once. For (0, 0, 10, 10) and (1, 0, 9, 10) the left edges are 1 apart and the right edges
    // both lie at 10, which gives 1.
    return std::max({std::abs(a.left() - b.left()), std::abs(a.top() - b.top()),
                     std::abs(a.right() - b.right()), std::abs(a.bottom() - b.bottom())});
}

// --- A renderer of the neutral drawing, with Cairo and Pango ------------------------------------

cairo_matrix_t toCairo(const Affine& m) {
    // Cairo takes its six numbers in the order SVG's matrix() gives them, so they pass straight
    // through: x becomes a*x + c*y + e and y becomes b*x + d*y + f. Swapping b and c would turn
    // each rotation the other way.
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.e, m.f);
    return c;
}

// The colour is packed as 0xRRGGBB, so #3D88B9 gives red 0x3D, or 61 / 255 = 0.239. Cairo expects
// the colour not yet multiplied by the opacity and does that multiplication itself.
void setPaint(cairo_t* cr, const platform::SvgPaint& p) {
    cairo_set_source_rgba(cr, ((p.rgb >> 16) & 0xFF) / 255.0, ((p.rgb >> 8) & 0xFF) / 255.0,
                          (p.rgb & 0xFF) / 255.0, p.opacity);
}

// Rebuilds the item's outline as a Cairo path under the item's own transform, then fills and
// strokes that one path. The transform is multiplied onto the scale and offset renderDrawing has
// set, and cairo_restore takes it off again for the next item.
void drawPath(cairo_t* cr, const SvgPathItem& item) {
    cairo_save(cr);
    const cairo_matrix_t m = toCairo(item.transform);
    // Applied before the path is built and kept until the stroke is done, so it acts on the pen as
    // well as on the points: a stroke of width 3 under scale(2) comes out 6 units wide.
    cairo_transform(cr, &m);
    cairo_new_path(cr);
    // The point the next segment starts from, in the item's own coordinates. The quadratic case
    // needs it, since Cairo's curves do not name their start.
    Point cur{};
    for (const PathCommand& c : item.commands) {
        switch (c.verb) {
        case PathVerb::MoveTo:
            cairo_move_to(cr, c.pts[0].x, c.pts[0].y);
            break;
        case PathVerb::LineTo:
            cairo_line_to(cr, c.pts[0].x, c.pts[0].y);
            break;
        case PathVerb::QuadTo: {
            // Cairo has no quadratic curve, so the same curve is written as a cubic whose controls
            // lie two thirds of the way from each end to the quadratic's control. From (0, 0) with
            // control (10, 10) and end (20, 0) they are (6.67, 6.67) and (13.33, 6.67).
            const Point q = c.pts[0], e = c.pts[1];
            cairo_curve_to(cr, cur.x + 2.0 / 3 * (q.x - cur.x), cur.y + 2.0 / 3 * (q.y - cur.y),
                           e.x + 2.0 / 3 * (q.x - e.x), e.y + 2.0 / 3 * (q.y - e.y), e.x, e.y);
            break;
        }
        case PathVerb::CubicTo:
            cairo_curve_to(cr, c.pts[0].x, c.pts[0].y, c.pts[1].x, c.pts[1].y, c.pts[2].x, c.pts[2].y);
            break;
        case PathVerb::Close:
            cairo_close_path(cr);
            break;
        }
        // Asked of Cairo rather than copied from the command, because a close moves the current
        // point back to the start of its subpath. With no current point Cairo has nothing to
        // report and cur keeps its value.
        if (cairo_has_current_point(cr)) cairo_get_current_point(cr, &cur.x, &cur.y);
    }
    // The fill goes down before the stroke, as SVG paints them, so the inner half of the stroke
    // stays visible over the fill.
    if (!item.fill.none) {
        setPaint(cr, item.fill);
        cairo_set_fill_rule(cr, item.fillRule == platform::SvgFillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                                : CAIRO_FILL_RULE_WINDING);
        // The preserving form keeps the path for the stroke below; cairo_fill would clear it and
        // the stroke would draw nothing.
        cairo_fill_preserve(cr);
    }
    if (!item.stroke.none) {
        setPaint(cr, item.stroke);
        cairo_set_line_width(cr, item.strokeWidth);
        // The last branch takes whatever is neither round nor square, so butt is the result for
        // the default cap. The joins below fall back to a miter in the same manner.
        cairo_set_line_cap(cr, item.lineCap == platform::SvgLineCap::Round    ? CAIRO_LINE_CAP_ROUND
                               : item.lineCap == platform::SvgLineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                                              : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, item.lineJoin == platform::SvgLineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                                : item.lineJoin == platform::SvgLineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                                                : CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr, item.miterLimit);
        // An empty dash list passes a count of zero, which Cairo takes as a solid line. Lengths
        // and offset are in the item's coordinates, like the line width.
        cairo_set_dash(cr, item.dashes.data(), static_cast<int>(item.dashes.size()), item.dashOffset);
        cairo_stroke(cr);
    }
    // An item that is filled but not stroked still has its path here. The path is not part of the
    // state that cairo_save and cairo_restore cover, so it has to be cleared by hand.
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Lays out one run of text with its font and spacing, at no particular position. The caller owns
// the layout and releases it with g_object_unref, as drawText does after drawing it.
PangoLayout* runLayout(cairo_t* cr, const platform::SvgTextRun& run) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinting fits outlines and advances to the pixel grid. With both kinds off, a run keeps its
    // proportions at each scale, so the layout measured here stays comparable with librsvg's at 1
    // and at 2.5.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    // Pango otherwise rounds glyph positions to whole units, which would shift letters by up to
    // half a unit and add up along a line.
    pango_context_set_round_glyph_positions(pango_layout_get_context(layout), FALSE);
    cairo_font_options_destroy(options);
    // The context was altered after the layout was made, and Pango does not notice that by itself.
    // This call makes the layout drop what it had worked out from the old settings.
    pango_layout_context_changed(layout);
    PangoFontDescription* font = pango_font_description_new();
    std::string families;
    // Joined with commas in the order given, so {"Carbone", "Comfortaa"} becomes
    // "Carbone,Comfortaa" and Pango tries the first before it falls back to the second.
    for (const std::string& f : run.families)
        families += (families.empty() ? "" : ",") + f;
    pango_font_description_set_family(font, families.c_str());
    // An absolute size is in the units of the drawing, counted in steps of 1 / PANGO_SCALE. The
    // plain size call takes points instead, and would make the text larger or smaller with the
    // resolution of the font map.
    pango_font_description_set_absolute_size(font, run.fontSize * PANGO_SCALE);
    pango_font_description_set_weight(font, run.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, run.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // Set even when it is zero, as librsvg does: Pango then makes no ligatures, and neither does
    // librsvg's text.
    PangoAttrList* attrs = pango_attr_list_new();
    // A new attribute covers the whole text unless its range is narrowed, and the list takes
    // ownership of it. The layout holds its own reference to the list, which is why the list can
    // be released just below.
    pango_attr_list_insert(attrs,
                           pango_attr_letter_spacing_new(static_cast<int>(run.letterSpacing * PANGO_SCALE)));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    // The length is given in bytes, not in characters: "é" counts as 2.
    pango_layout_set_text(layout, run.text.data(), static_cast<int>(run.text.size()));
    return layout;
}

// Draws a text item chunk by chunk. Each chunk is gone through twice: the first pass lays out its
// runs and adds up their advances, the second draws them from the starting x. The sum has to be
// known first because a middle or end anchor depends on the width of the whole chunk, not of its
// first run.
void drawText(cairo_t* cr, const SvgTextItem& item) {
    cairo_save(cr);
    const cairo_matrix_t m = toCairo(item.transform);
    cairo_transform(cr, &m);
    // Where the last chunk ended, carried over to a chunk that has no x of its own. It starts at
    // 0, in the item's coordinates.
    double pen = 0;
    for (const platform::SvgTextChunk& chunk : item.chunks) {
        std::vector<PangoLayout*> layouts;
        double advance = 0;
        for (const platform::SvgTextRun& run : chunk.runs) {
            layouts.push_back(runLayout(cr, run));
            PangoRectangle logical;
            // The logical rectangle is asked for and the ink one is not: its width is the advance,
            // which counts spaces at the ends and the room around letters. The ink box of " libro"
            // would lose the leading space.
            pango_layout_get_extents(layouts.back(), nullptr, &logical);
            advance += logical.width / double(PANGO_SCALE);
        }
        // A tspan that gives y alone changes the line but goes on from where the text before it
        // stopped. Then the pen stands in for the anchor's x, and the text anchor still applies to
        // it below.
        double x = chunk.xFromPen ? pen : chunk.anchor.x;
        // With the anchor at 134 and an advance of 40, a middle chunk starts at 114 and an end
        // chunk at 94. A start chunk keeps 134.
        if (chunk.textAnchor == platform::SvgTextAnchor::Middle) x -= advance / 2;
        if (chunk.textAnchor == platform::SvgTextAnchor::End) x -= advance;
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            PangoRectangle logical;
            pango_layout_get_extents(layouts[i], nullptr, &logical);
            // Pango places a layout by its top left corner while SVG's y is the baseline. Taking
            // this distance from the anchor's y puts runs of different sizes on one common
            // baseline.
            const double baseline = pango_layout_get_baseline(layouts[i]) / double(PANGO_SCALE);
            // A run without a fill is left undrawn, but its width is still added below, so the
            // runs after it keep their places.
            if (!chunk.runs[i].fill.none) {
                // As outlines, filled as shapes are, the way librsvg draws text.
                setPaint(cr, chunk.runs[i].fill);
                cairo_new_path(cr);
                cairo_move_to(cr, x, chunk.anchor.y - baseline);
                pango_cairo_layout_path(cr, layouts[i]);
                cairo_fill(cr);
            }
            x += logical.width / double(PANGO_SCALE);
            // Releases the reference runLayout handed over, for undrawn runs too. The layout
            // cannot be used after this, which is why its width is added to x first.
            g_object_unref(layouts[i]);
        }
        // Stored after the anchor shift and the advances, so it is the true right end of the
        // chunk, whichever way it was anchored.
        pen = x;
    }
    cairo_restore(cr);
}

// A picture of the drawing's bounds at the scale, on a transparent ground.
cairo_surface_t* renderDrawing(const SvgDrawing& d, double scale) {
    // The caller owns the surface and destroys it. Its size is rounded up so that a partly covered
    // last row or column is kept: bounds 220 by 97 at scale 2.5 give 550 by 243 pixels, from
    // 242.5. renderLibrsvg must round the same way, or the two pictures could not be laid over
    // each other.
    const Rect b = d.bounds();
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(b.w * scale)),
                                   static_cast<int>(std::ceil(b.h * scale)));
    cairo_t* cr = cairo_create(s);
    // With the scale set first, the offset after it counts in drawing units, and a point p lands
    // on (p - corner) * scale. For bounds that start at (-110, -97), that corner becomes pixel (0,
    // 0) at each scale.
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -b.x, -b.y);
    // Items are painted in the order the drawing lists them, so a later one covers an earlier one.
    for (const platform::SvgItem& item : d.items()) {
        if (auto* p = std::get_if<SvgPathItem>(&item)) drawPath(cr, *p);
        if (auto* t = std::get_if<SvgTextItem>(&item)) drawText(cr, *t);
    }
    cairo_destroy(cr);
    return s;
}

// The counterpart of renderDrawing, with the same rounding, scale and offset but librsvg's own
// bounds and painting. Any difference in this set-up would show up as differing pixels and be
// blamed on the drawing. The caller destroys the surface.
cairo_surface_t* renderLibrsvg(const RsvgSymbol& symbol, double scale) {
    const Rect b = symbol.bounds();
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(b.w * scale)),
                                   static_cast<int>(std::ceil(b.h * scale)));
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -b.x, -b.y);
    symbol.paint(cr);
    cairo_destroy(cr);
    return s;
}

// The share of pixels where some channel (premultiplied, alpha included) differs by more than
// the threshold, out of 255.
double shareDiffering(cairo_surface_t* a, cairo_surface_t* b, int threshold) {
    // Cairo may still hold drawing back; the flush completes it before the bytes are read
    // directly.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    // Width and height come from the first surface and serve for both, so the two must have the
    // same size. That holds when the drawing's bounds equal librsvg's, since both renderers round
    // those up alike.
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    long diff = 0;
    for (int y = 0; y < h; ++y) {
        // Rows are found through each surface's stride, because Cairo may pad a row beyond its
        // four bytes per pixel.
        const unsigned char* ra = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
        const unsigned char* rb = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
        // x counts bytes and steps from pixel to pixel; c below runs over the pixel's four
        // channels. Their order in memory does not matter, as the largest difference among them is
        // what counts.
        for (int x = 0; x < w * 4; x += 4) {
            int most = 0;
            for (int c = 0; c < 4; ++c)
                most = std::max(most, std::abs(ra[x + c] - rb[x + c]));
            // Strictly more, so a threshold of 32 lets a difference of 32 pass and a threshold of
            // 0 counts each pixel that differs at all.
            if (most > threshold) ++diff;
        }
    }
    // A share between 0 and 1, not a percentage. In a picture of 100 by 100 pixels, 9 differing
    // pixels give 0.0009, which passes the bound of 0.001 used by the tests, and 10 give 0.001,
    // which does not.
    return double(diff) / (double(w) * h);
}

} // namespace

// --- Shipped art against librsvg ------------------------------------------------------------------

TEST(SvgDrawingArt, BoundsAndNamedPartsAreLibrsvgs) {
    // Must come before the files are read, since the boxes of text depend on the fonts.
    installFonts();
    const auto files = shippedArt();
    // Without this an empty art directory would leave the loop with nothing to do and the test
    // would pass.
    ASSERT_FALSE(files.empty());
    for (const ArtFile& f : files) {
        SCOPED_TRACE(f.name);
        auto symbol = RsvgSymbol::fromData(f.name, f.text);
        auto drawing = SvgDrawing::fromData(f.text);
        ASSERT_TRUE(symbol);
        ASSERT_TRUE(drawing);
        // Compared for equality, without a tolerance: both renderers size their surfaces from
        // these numbers.
        EXPECT_EQ(drawing->bounds(), symbol->bounds());
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(f.text.c_str()));
        // Selects each element that carries an id, at whatever depth, the root included. Both
        // readers must know a part for each of these ids, even where it lies inside something that
        // is not drawn.
        for (pugi::xpath_node n : doc.select_nodes("//*[@id]")) {
            const std::string id = n.node().attribute("id").value();
            SCOPED_TRACE(id);
            auto expected = symbol->part(id);
            auto got = drawing->part(id);
            ASSERT_TRUE(expected);
            ASSERT_TRUE(got);
            // The bound is 1 unit of the drawing for text as well, tighter than the share of the
            // font size allowed for the elements without an id of their own in the next test.
            EXPECT_LE(edgeDistance(*got, *expected), 1.0) << describe(*got) << " vs " << describe(*expected);
            if (printFigures())
                std::cout << f.name << " #" << id << " " << describe(*got) << " librsvg "
                          << describe(*expected) << " off by " << edgeDistance(*got, *expected) << "\n";
        }
    }
}

namespace {
// Looks for the function names in the transform attribute. A matrix counts as turning even when it
// merely scales or moves, which errs on the side of skipping a comparison. An element without the
// attribute reads as an empty text and does not turn.
bool turns(pugi::xml_node n) {
    std::string_view t = n.attribute("transform").value();
    return t.find("rotate") != t.npos || t.find("skew") != t.npos || t.find("matrix") != t.npos;
}

// Whether the element, one of its ancestors or one of its descendants rotates or skews.
bool turned(pugi::xml_node e) {
    // Starts with the element itself and goes up until there is no parent left, which pugixml
    // marks with a node that tests as false.
    for (pugi::xml_node n = e; n; n = n.parent())
        if (turns(n)) return true;
    // The path selects descendants at each depth. They matter because a group's box is drawn out
    // by whatever turned shape it holds.
    for (pugi::xpath_node n : e.select_nodes(".//*"))
        if (turns(n.node())) return true;
    return false;
}

// Takes the nearest font-size attribute on the element or above it, read as a plain number, and 12
// when there is none, the size at which the reader counts an em by default. It supplies the
// measure against which the error of a text box is judged.
double fontSizeOf(pugi::xml_node n) {
    for (; n; n = n.parent())
        if (auto a = n.attribute("font-size")) return a.as_double();
    return 12;
}
} // namespace

// Every element of every shipped file, given an id, reports the bounds librsvg reports: within 1
// unit for shapes and groups, within a fifth of the font size for text, whose bounds are an
// estimate (the shipped files measure at most 0.17 of the font size, where kerning narrows a
// line). librsvg's bounds of an element under or holding a rotation or a skew are not the
// geometric ones (they come out larger than the shape's own box): those are checked against
// their geometry in SvgDrawingTransform instead.
TEST(SvgDrawingArt, EveryElementsBoundsAreLibrsvgs) {
    installFonts();
    // The largest errors over all files together, kept for the summary printed at the end; shapes
    // in drawing units, text as a share of its font size.
    double worstShape = 0, worstText = 0;
    for (const ArtFile& f : shippedArt()) {
        SCOPED_TRACE(f.name);
        pugi::xml_document doc;
        // White space on its own between two tags is kept on parsing. By default pugixml drops it,
        // and the space between two tspans would vanish from the text both readers are given.
        ASSERT_TRUE(doc.load_string(f.text.c_str(), pugi::parse_default | pugi::parse_ws_pcdata));
        int counter = 0;
        std::vector<pugi::xml_node> elements;
        // Each element below the root; the root itself is left out, as the drawing's bounds are
        // checked elsewhere.
        for (pugi::xpath_node n : doc.select_nodes("/*//*")) {
            pugi::xml_node e = n.node();
            // Elements with an id keep it, so references to it still hold; the others are numbered
            // "element1", "element2" and so on within the file.
            if (!e.attribute("id"))
                e.append_attribute("id") = ("element" + std::to_string(++counter)).c_str();
            elements.push_back(e);
        }
        // Saved raw, without indentation. Added line breaks and blanks would become part of the
        // text elements and change their widths.
        std::ostringstream os;
        doc.save(os, "", pugi::format_raw);
        // Both readers get the rewritten text, not the file's own, or the added ids would be
        // unknown to one of them. The nodes collected above stay usable because doc lives to the
        // end of this round.
        auto symbol = RsvgSymbol::fromData(f.name, os.str());
        auto drawing = SvgDrawing::fromData(os.str());
        ASSERT_TRUE(symbol);
        ASSERT_TRUE(drawing);
        for (pugi::xml_node e : elements) {
            const std::string id = e.attribute("id").value();
            const std::string name = e.name();
            SCOPED_TRACE(id + " " + name);
            auto expected = symbol->part(id);
            auto got = drawing->part(id);
            ASSERT_TRUE(expected);
            ASSERT_TRUE(got);
            // Placed after the two assertions on purpose: a turned element must still be known to
            // both readers, and just the comparison of the boxes is left out.
            if (turned(e)) continue;
            // Decided by the element's own name. A group that holds text is therefore measured as
            // a shape, within 1 unit.
            const bool text = name == "text" || name == "tspan";
            const double off = edgeDistance(*got, *expected);
            if (text) {
                // An edge 2.4 units off at a font size of 16 is a share of 0.15 and passes; at a
                // font size of 10 the same distance is 0.24 and fails.
                const double share = off / fontSizeOf(e);
                worstText = std::max(worstText, share);
                EXPECT_LE(share, 0.2) << describe(*got) << " vs " << describe(*expected);
            } else {
                worstShape = std::max(worstShape, off);
                EXPECT_LE(off, 1.0) << describe(*got) << " vs " << describe(*expected);
            }
            if (printFigures())
                std::cout << f.name << " " << name << " " << id << " " << describe(*got) << " librsvg "
                          << describe(*expected) << " off by " << off << (text ? " (text)" : "") << "\n";
        }
    }
    if (printFigures())
        std::cout << "worst shape edge " << worstShape << ", worst text edge " << worstText << " font size\n";
}

// The neutral drawing of every shipped file, drawn with Cairo and Pango, looks like librsvg's
// picture at scales 1 and 2.5. A pixel counts as different when a channel differs by more than
// 32 of 255, and at most 0.1% of the pixels may: both draw the same outlines with the same
// rasteriser, shapes and text alike (text as Pango's outlines), so what is left is glyph edges a
// fraction of a pixel apart where librsvg lays text out at the device's scale. Every shipped file
// measures 0% at both scales (up to 3.6% of the pixels differ at all, by less than 32); a word
// drawn one pixel off, or a badge in the wrong colour, is well over the bound.
TEST(SvgDrawingArt, DrawnLikeLibrsvgDrawsIt) {
    installFonts();
    for (const ArtFile& f : shippedArt()) {
        SCOPED_TRACE(f.name);
        auto symbol = RsvgSymbol::fromData(f.name, f.text);
        auto drawing = SvgDrawing::fromData(f.text);
        ASSERT_TRUE(symbol);
        ASSERT_TRUE(drawing);
        // A whole and a fractional scale. At 2.5 many edges fall between pixels, so errors of a
        // fraction of a unit show that might hide at 1.
        for (double scale : {1.0, 2.5}) {
            SCOPED_TRACE(scale);
            cairo_surface_t* ours = renderDrawing(*drawing, scale);
            cairo_surface_t* theirs = renderLibrsvg(*symbol, scale);
            const double share = shareDiffering(ours, theirs, 32);
            // An EXPECT, not an ASSERT: a failed ASSERT would return here and skip the calls below
            // that destroy the two surfaces.
            EXPECT_LT(share, 0.001);
            if (printFigures())
                std::cout << f.name << " at " << scale << ": " << share * 100
                          << "% of pixels off by more than 32, " << shareDiffering(ours, theirs, 0) * 100
                          << "% off at all\n";
            cairo_surface_destroy(ours);
            cairo_surface_destroy(theirs);
        }
    }
}

// --- Path data ------------------------------------------------------------------------------------

namespace {
// Writes each command as its letter and the points it uses, such as "M 0,0 L 10,10 Z ", for the
// messages of failed comparisons. The letter is picked by the verb's numeric value, so "MLQCZ" has
// to follow the order of the enumerators.
std::string describe(const std::vector<PathCommand>& cmds) {
    std::ostringstream os;
    for (const PathCommand& c : cmds) {
        const int n = c.verb == PathVerb::Close     ? 0
                      : c.verb == PathVerb::QuadTo  ? 2
                      : c.verb == PathVerb::CubicTo ? 3
                                                    : 1;
        os << "MLQCZ"[static_cast<int>(c.verb)];
        for (int i = 0; i < n; ++i)
            os << " " << c.pts[i].x << "," << c.pts[i].y;
        os << " ";
    }
    return os.str();
}

// Two paths agree when they have the same verbs in the same order and their points lie within the
// tolerance on each axis. All three points of a command are compared, including those its verb
// does not use, so the unused ones must agree too.
bool samePath(const std::vector<PathCommand>& a, const std::vector<PathCommand>& b, double tolerance = 1e-9) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].verb != b[i].verb) return false;
        for (int k = 0; k < 3; ++k)
            if (std::abs(a[i].pts[k].x - b[i].pts[k].x) > tolerance ||
                std::abs(a[i].pts[k].y - b[i].pts[k].y) > tolerance)
                return false;
    }
    return true;
}

// The points of an outline's curves at a few parameters, and the ends of its lines.
std::vector<Point> samples(const std::vector<PathCommand>& cmds) {
    // Gives four points for each cubic and one for a move, a line or a quadratic, so a move and a
    // single cubic give five. The last of the four, at t = 1, is the cubic's end itself.
    std::vector<Point> out;
    Point cur{};
    for (const PathCommand& c : cmds) {
        if (c.verb == PathVerb::CubicTo) {
            for (double t : {0.25, 0.5, 0.75, 1.0}) {
                // The usual cubic polynomial, with weights u³, 3u²t, 3ut² and t³ on the start, the
                // two controls and the end. At t = 0.5 these are 1/8, 3/8, 3/8 and 1/8.
                const double u = 1 - t;
                out.push_back({u * u * u * cur.x + 3 * u * u * t * c.pts[0].x + 3 * u * t * t * c.pts[1].x +
                                   t * t * t * c.pts[2].x,
                               u * u * u * cur.y + 3 * u * u * t * c.pts[0].y + 3 * u * t * t * c.pts[1].y +
                                   t * t * t * c.pts[2].y});
            }
        } else if (c.verb != PathVerb::Close) {
            out.push_back(c.end());
        }
        // A close is left out, so cur is not moved back to the start of the subpath. That suits
        // data where a move follows each close, as the parser's own output does.
        if (c.verb != PathVerb::Close) cur = c.end();
    }
    return out;
}
} // namespace

// Compares the parser's output with numbers written in the test. The next tests compare one parsed
// string with another, so they prove something about values only because this one ties the plain
// absolute forms to known coordinates.
TEST(SvgDrawingPath, SimpleAbsoluteDataIsReadAsWritten) {
    const auto cmds = platform::svg::parsePath("M1 2 L3 4 Q5 6 7 8 C9 10 11 12 13 14 Z");
    // One command for each letter, with the close counted as a command of its own.
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].verb, PathVerb::MoveTo);
    EXPECT_EQ(cmds[0].pts[0].x, 1);
    EXPECT_EQ(cmds[0].pts[0].y, 2);
    EXPECT_EQ(cmds[1].verb, PathVerb::LineTo);
    EXPECT_EQ(cmds[1].pts[0].y, 4);
    EXPECT_EQ(cmds[2].verb, PathVerb::QuadTo);
    EXPECT_EQ(cmds[2].pts[0].x, 5);
    EXPECT_EQ(cmds[2].pts[1].y, 8);
    EXPECT_EQ(cmds[3].verb, PathVerb::CubicTo);
    EXPECT_EQ(cmds[3].pts[0].x, 9);
    EXPECT_EQ(cmds[3].pts[1].y, 12);
    EXPECT_EQ(cmds[3].pts[2].x, 13);
    EXPECT_EQ(cmds[4].verb, PathVerb::Close);
}

// Each line's data reads as the plain absolute data beside it.
TEST(SvgDrawingPath, EveryCommandFormReadsAsItsAbsoluteEquivalent) {
    // Relative points add to the current one: "M-.5-1l-.5-1" splits at the signs into -.5, -1,
    // -.5, -1 and ends at (-1, -2). Smooth curves mirror the last control about the current point:
    // after Q10 10 20 0, a T uses (2*20 - 10, 2*0 - 10) = (30, -10). After C10 0 20 10 20 20, an S
    // uses (20, 30). With nothing to mirror, the control is the current point itself.
    const struct {
        const char* data;
        const char* absolute;
    } cases[] = {
        {"m10 10 l5 0 h5 v5 z", "M10 10 L15 10 L20 10 L20 15 Z"},
        {"M0 0 10 10 20 0", "M0 0 L10 10 L20 0"},
        {"m1 1 2 2 3 3", "M1 1 L3 3 L6 6"},
        {"M1e2 0L.5.5", "M100 0 L0.5 0.5"},
        {"M-.5-1l-.5-1", "M-0.5 -1 L-1 -2"},
        {"M0,0 1E1,2e-1", "M0 0 L10 0.2"},
        {"M+1 -0 L1. 2", "M1 0 L1 2"},
        {"M0 0 H10 V10 h-5 v-5", "M0 0 L10 0 L10 10 L5 10 L5 5"},
        {"M0 0 H1 2 3", "M0 0 L1 0 L2 0 L3 0"},
        {"M0 0 C10 0 20 10 20 20 S30 40 40 40", "M0 0 C10 0 20 10 20 20 C20 30 30 40 40 40"},
        {"M0 0 c10 0 20 10 20 20 s10 20 20 20", "M0 0 C10 0 20 10 20 20 C20 30 30 40 40 40"},
        {"M0 0 S10 10 20 0", "M0 0 C0 0 10 10 20 0"},
        {"M0 0 Q10 10 20 0 T40 0", "M0 0 Q10 10 20 0 Q30 -10 40 0"},
        {"M0 0 q10 10 20 0 t20 0 t20 0", "M0 0 Q10 10 20 0 Q30 -10 40 0 Q50 10 60 0"},
        {"M0 0 T10 10", "M0 0 Q0 0 10 10"},
        // A smooth curve reflects only the control point of its own kind of curve.
        {"M0 0 Q10 10 20 0 S30 10 40 0", "M0 0 Q10 10 20 0 C20 0 30 10 40 0"},
        {"M0 0 C0 10 10 10 10 0 T20 0", "M0 0 C0 10 10 10 10 0 Q10 0 20 0"},
        {"M0 0 A5 5 0 0 1 10 0 S20 10 20 0", "M0 0 A5 5 0 0 1 10 0 C10 0 20 10 20 0"},
        // After a close, a segment starts a new subpath where the closed one started.
        {"M0 0 L10 0 Z L5 5", "M0 0 L10 0 Z M0 0 L5 5"},
        {"M5 5 L10 0 z l1 1", "M5 5 L10 0 Z M5 5 L6 6"},
        {"M0 0 L10 0 z m5 5 l1 1", "M0 0 L10 0 Z M5 5 L6 6"},
        {"M0 0 L10 0 Z Z", "M0 0 L10 0 Z"},
        {"M0 0 M5 5 L6 6", "M0 0 M5 5 L6 6"},
        // Arc flags need no separators; radii are taken without their sign.
        {"M0 0 a5 5 0 1010 0", "M0 0 A5 5 0 1 0 10 0"},
        {"M0 0 A-5 -5 0 0 1 10 0", "M0 0 A5 5 0 0 1 10 0"},
        {"M0 0 a5,5,0,0,1,10,0", "M0 0 A5 5 0 0 1 10 0"},
        // A zero radius is a straight line; an arc ending where it starts is left out.
        {"M0 0 A0 5 0 0 1 10 10", "M0 0 L10 10"},
        {"M0 0 A5 0 0 0 1 10 10", "M0 0 L10 10"},
        {"M0 0 A5 5 0 0 1 0 0 L1 1", "M0 0 L1 1"},
        // A number too small for a double is zero.
        {"M0 0 L1e-400 5", "M0 0 L0 5"},
        {"  \n M 0 , 0 \t L 1 , 1  ", "M0 0 L1 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const auto got = platform::svg::parsePath(c.data);
        // The right-hand column goes through the same parser, so it sticks to absolute commands
        // with separated numbers. Arcs on both sides become the same cubics; their shape is
        // checked in ArcsFollowTheirEllipse.
        const auto want = platform::svg::parsePath(c.absolute);
        EXPECT_TRUE(samePath(got, want, 1e-9)) << describe(got) << " vs " << describe(want);
    }
}

// Path data stops at its first error and keeps what came before it, as SVG asks.
TEST(SvgDrawingPath, AnErrorEndsThePathAndKeepsWhatCameBefore) {
    // A segment counts only when all its numbers are there: "L10" and a cubic with five numbers
    // are dropped whole. Numbers after a Z have no command to repeat, and an arc flag must be 0 or
    // 1. In "L6 6e" the e is no exponent, so 6 is read and the path ends at the e. 1e39 would fit
    // a double and still ends the path, as 1e400 does.
    const struct {
        const char* data;
        const char* kept;
    } cases[] = {
        {"M0 0 L10", "M0 0"},
        {"M0 0 L10 10 L", "M0 0 L10 10"},
        {"M0 0 C1 2 3 4 5", "M0 0"},
        {"L10 10 M0 0", ""},
        {"10 10", ""},
        {"M0 0 L10 10 NaN 5", "M0 0 L10 10"},
        {"M0 0 L NaN 5", "M0 0"},
        {"M0 0 L inf 5", "M0 0"},
        {"M0 0 L1e400 0 L5 5", "M0 0"},
        {"M0 0 L1e39 0 L5 5", "M0 0"},
        {"M0 0 L10 10 # L5 5", "M0 0 L10 10"},
        {"M0 0 L10 10 Z 5 5", "M0 0 L10 10 Z"},
        {"M0 0 L5 5 e3", "M0 0 L5 5"},
        {"M0 0 A5 5 0 2 0 10 0", "M0 0"},
        {"M0 0 L5 5 L6 6e", "M0 0 L5 5 L6 6"},
        {"M0 0 L5 5,,L6 6", "M0 0 L5 5"},
        {"M0 0 L0x10 5", "M0 0"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const auto got = platform::svg::parsePath(c.data);
        // The kept part is parsed as well. Data that does not begin with a move gives no commands
        // at all, and is compared with an empty list.
        const auto want = platform::svg::parsePath(c.kept);
        EXPECT_TRUE(samePath(got, want)) << describe(got) << " vs " << describe(want);
    }
}

// Arcs become cubics that stay on the ellipse, on the side the flags choose, with radii too small
// to join the end points scaled up until they just do.
TEST(SvgDrawingPath, ArcsFollowTheirEllipse) {
    const struct {
        const char* data;
        // The centre of the ellipse the arc should lie on. The same two end points and radii allow
        // two centres, and the flags choose between them: (0, 0) or (10, 10) in the first four
        // cases.
        Point centre;
        // The radii after scaling, not those in the data. From (0, 0) to (10, 0) with radius 1,
        // the ends are 10 apart and the radius grows to 5; radii 2 and 1 keep their ratio and
        // become 5 and 2.5.
        double rx, ry;
        double angleDeg; // of the ellipse's x axis
        // One cubic for each quarter turn covered: 1 for 90 degrees, 2 for a half turn, 3 for 270.
        int cubics;
        Point onTheWay; // a point the arc passes through
        Point end;
    } cases[] = {
        {"M10 0 A10 10 0 0 1 0 10", {0, 0}, 10, 10, 0, 1, {7.0710678, 7.0710678}, {0, 10}},
        {"M10 0 A10 10 0 0 0 0 10", {10, 10}, 10, 10, 0, 1, {2.9289322, 2.9289322}, {0, 10}},
        {"M10 0 A10 10 0 1 1 0 10", {10, 10}, 10, 10, 0, 3, {20, 10}, {0, 10}},
        {"M10 0 A10 10 0 1 0 0 10", {0, 0}, 10, 10, 0, 3, {-10, 0}, {0, 10}},
        {"M0 0 A1 1 0 0 1 10 0", {5, 0}, 5, 5, 0, 2, {5, -5}, {10, 0}},
        {"M0 0 A1 1 0 0 0 10 0", {5, 0}, 5, 5, 0, 2, {5, 5}, {10, 0}},
        {"M0 0 A2 1 0 1 1 10 0", {5, 0}, 5, 2.5, 0, 2, {5, -2.5}, {10, 0}},
        {"M0 0 A20 10 90 0 1 0 40", {0, 20}, 20, 10, 90, 2, {10, 20}, {0, 40}},
        {"M0 0 a10 10 0 0 1 10 10", {0, 10}, 10, 10, 0, 1, {7.0710678, 2.9289322}, {10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const auto cmds = platform::svg::parsePath(c.data);
        // The extra command is the move that opens the path.
        ASSERT_EQ(cmds.size(), static_cast<std::size_t>(c.cubics) + 1);
        for (std::size_t i = 1; i < cmds.size(); ++i)
            EXPECT_EQ(cmds[i].verb, PathVerb::CubicTo);
        const double a = c.angleDeg * std::numbers::pi / 180;
        const auto pts = samples(cmds);
        bool passed = false;
        for (Point p : pts) {
            // In the ellipse's own axes, every point is on the unit circle scaled by the radii.
            const double dx = p.x - c.centre.x, dy = p.y - c.centre.y;
            // Turns the offset back by the ellipse's angle and divides by the radii. For radii 20
            // and 10 at 90 degrees around (0, 20), the point (10, 20) has the offset (10, 0), so u
            // = 0 and v = -10 / 10 = -1: on the unit circle.
            const double u = (dx * std::cos(a) + dy * std::sin(a)) / c.rx;
            const double v = (-dx * std::sin(a) + dy * std::cos(a)) / c.ry;
            // The tolerance leaves room for the cubic itself, which strays from a true quarter
            // circle by less than 0.03% of the radius. The check alone does not tell which of the
            // ellipse's arcs was taken; passed does that.
            EXPECT_NEAR(std::hypot(u, v), 1.0, 1e-3) << p.x << "," << p.y;
            // Near enough means within 0.35 of the larger radius, as samples come at fixed steps
            // and need not hit the point. In the first case that is 3.5 units around (7.07, 7.07);
            // the middle of the arc on the other side, (2.93, 2.93), lies 5.86 away.
            passed =
                passed || std::hypot(p.x - c.onTheWay.x, p.y - c.onTheWay.y) < 0.35 * std::max(c.rx, c.ry);
        }
        // On the side the flags choose, and ending where the data says.
        EXPECT_TRUE(passed);
        // Far tighter than the curve's own tolerance: the end must be the point given in the data,
        // not one recomputed from the angle, or errors would add up along a path.
        EXPECT_NEAR(cmds.back().end().x, c.end.x, 1e-12);
        EXPECT_NEAR(cmds.back().end().y, c.end.y, 1e-12);
    }
}

// --- Transforms -------------------------------------------------------------------------------------

TEST(SvgDrawingTransform, EveryFunctionMapsPointsAsSvgSays) {
    // With a centre, rotate(90 10 10) takes (20, 10) to (10, 0) from the centre, turns that to (0,
    // 10) and puts it back at (10, 20). In "translate(10) scale(2)" the point (1, 1) becomes (2,
    // 2) and then (12, 2); with the two swapped it becomes (11, 1) and then (22, 2).
    const struct {
        const char* list;
        Point from;
        Point to;
    } cases[] = {
        {"translate(10)", {1, 2}, {11, 2}},
        {"translate(10, 20)", {1, 2}, {11, 22}},
        {"scale(2)", {1, 2}, {2, 4}},
        {"scale(2 3)", {1, 2}, {2, 6}},
        {"rotate(90)", {1, 0}, {0, 1}},
        {"rotate(-90)", {1, 0}, {0, -1}},
        {"rotate(90 10 10)", {20, 10}, {10, 20}},
        {"rotate(90,10,10)", {10, 10}, {10, 10}},
        {"skewX(45)", {0, 2}, {2, 2}},
        {"skewY(45)", {2, 0}, {2, 2}},
        {"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}},
        // A list applies its last function first.
        {"translate(10) scale(2)", {1, 1}, {12, 2}},
        {"scale(2) translate(10)", {1, 1}, {22, 2}},
        {"translate(164 70) rotate(32)", {0, 0}, {164, 70}},
        {"  translate ( 1 , 2 )  ,  scale(2)  ", {1, 1}, {3, 4}},
        {"translate(1)scale(2)", {1, 1}, {3, 2}},
        {"", {1, 2}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto m = platform::svg::parseTransform(c.list);
        ASSERT_TRUE(m);
        // Checked through a mapped point rather than through the six numbers, with a small
        // tolerance because the cosine of 90 degrees is not exactly 0 in floating point.
        const Point p = m->apply(c.from);
        EXPECT_NEAR(p.x, c.to.x, 1e-9);
        EXPECT_NEAR(p.y, c.to.y, 1e-9);
    }
    // One fault refuses the whole list, even after a function that was fine, as in "translate(1)
    // x". This differs from path data, which keeps what came before the error. A wrong count of
    // arguments, an unknown name or a number that is not finite all count as faults.
    for (const char* bad :
         {"translate(10", "rotate()", "rotate(1 2)", "scale(1 2 3)", "foo(1)", "matrix(1 2 3 4 5)",
          "translate(1e400)", "translate(NaN)", "translate(1) x", "translate(1,,2)"})
        EXPECT_FALSE(platform::svg::parseTransform(bad)) << bad;
}

namespace {
// Wraps elements in a root of 100 by 100 units, the size that percentages in the tests refer to. A
// second argument replaces the root's attributes as a whole, and nothing is escaped, so the body
// must be valid markup unless the test wants it broken.
std::string svgDoc(const std::string& body, const std::string& root = R"(width="100" height="100")") {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + root + ">" + body + "</svg>";
}

// The path items in drawing order, with text skipped. The pointers lead into the drawing's own
// items, so the drawing has to outlive them.
std::vector<const SvgPathItem*> paths(const SvgDrawing& d) {
    std::vector<const SvgPathItem*> out;
    for (const auto& item : d.items())
        if (auto* p = std::get_if<SvgPathItem>(&item)) out.push_back(p);
    return out;
}

// The same for text items, with the same condition on the drawing's lifetime.
std::vector<const SvgTextItem*> texts(const SvgDrawing& d) {
    std::vector<const SvgTextItem*> out;
    for (const auto& item : d.items())
        if (auto* t = std::get_if<SvgTextItem>(&item)) out.push_back(t);
    return out;
}

// Takes the optional that part() returns, so an unknown id fails here before it is read. The
// wanted rectangle may be {}, which stands for a part that is known but has nothing to measure; an
// id that does not exist gives no rectangle at all.
void expectRect(const std::optional<Rect>& got, const Rect& want, double tolerance = 1e-9) {
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->x, want.x, tolerance);
    EXPECT_NEAR(got->y, want.y, tolerance);
    EXPECT_NEAR(got->w, want.w, tolerance);
    EXPECT_NEAR(got->h, want.h, tolerance);
}
} // namespace

// An item's transform is composed from every group above it and its own, and the parts' boxes are
// the shapes' geometric bounds in the drawing's coordinates, whatever the rotation.
TEST(SvgDrawingTransform, NestedTransformsComposeAndPartsAreGeometricBounds) {
    auto d = SvgDrawing::fromData(svgDoc(R"svg(
        <g id="outer" transform="translate(100 0)">
          <g transform="scale(2)">
            <rect id="r" x="1" y="2" width="3" height="4" transform="rotate(90)"/>
          </g>
          <circle id="c" r="10" transform="rotate(45)"/>
        </g>
        <g transform="translate(5" id="broken"><rect width="1" height="1"/></g>)svg"));
    ASSERT_TRUE(d);
    const auto items = paths(*d);
    // The rectangle, the circle and the one in the group with the unreadable transform. Groups add
    // no items of their own.
    ASSERT_EQ(items.size(), 3u);
    // (1, 2) turns to (-2, 1), doubles to (-4, 2) and moves to (96, 2).
    const Point p = items[0]->transform.apply({1, 2});
    EXPECT_NEAR(p.x, 96, 1e-9);
    EXPECT_NEAR(p.y, 2, 1e-9);
    // The rectangle spans x 1 to 4 and y 2 to 6. A quarter turn gives x -6 to -2 and y 1 to 4,
    // doubling gives -12 to -4 and 2 to 8, and the move by 100 gives 88 to 96, so the box is 8
    // wide and 6 high.
    expectRect(d->part("r"), {88, 2, 8, 6});
    // A turned circle is still within its radius.
    expectRect(d->part("c"), {90, -10, 20, 20}, 1e-6);
    // The group's box joins its two shapes: x from the rectangle's 88 to the circle's 110, y from
    // -10 to 10. The looser tolerance covers the circle, whose extremes are found on turned
    // curves.
    expectRect(d->part("outer"), {88, -10, 22, 20}, 1e-6);
    // A transform that cannot be read is no transform.
    EXPECT_EQ(items[2]->transform, Affine{});
    // The group with the unreadable transform still has its content and its box, at the place
    // where it would be without the attribute.
    expectRect(d->part("broken"), {0, 0, 1, 1});
}

// --- Colours and style ------------------------------------------------------------------------------

TEST(SvgDrawingStyle, ColoursAreReadInEveryNotation) {
    using platform::svg::Color;
    // Short forms double each digit: #a1b is AA11BB, and the 8 in #0008 is an alpha of 0x88.
    // Channels out of range are clamped, so rgb(300,-5,0) is FF0000. A percentage is rounded to a
    // whole channel: 50% of 255 is 127.5 and becomes 0x80.
    const struct {
        const char* text;
        std::uint32_t rgb;
        double alpha;
    } cases[] = {
        {"#fff", 0xFFFFFF, 1},
        {"#3D88B9", 0x3D88B9, 1},
        {"#3d88b9", 0x3D88B9, 1},
        {"#a1b", 0xAA11BB, 1},
        {"#0008", 0x000000, 0x88 / 255.0},
        {"#12345680", 0x123456, 0x80 / 255.0},
        {"  #123456 ", 0x123456, 1},
        {"black", 0x000000, 1},
        {"white", 0xFFFFFF, 1},
        {"WHITE", 0xFFFFFF, 1},
        {"red", 0xFF0000, 1},
        {"green", 0x008000, 1},
        {"gray", 0x808080, 1},
        {"orange", 0xFFA500, 1},
        {"rebeccapurple", 0x663399, 1},
        {"transparent", 0x000000, 0},
        {"rgb(255, 0, 10)", 0xFF000A, 1},
        {"rgb(100%, 0%, 50%)", 0xFF0080, 1},
        {"rgb(300,-5,0)", 0xFF0000, 1},
        {"rgba(0, 0, 255, 0.5)", 0x0000FF, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = platform::svg::parseColor(c.text);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->rgb, c.rgb);
        // The alpha is a fraction of 1, apart from the packed colour: 0x80 gives 128 / 255, about
        // 0.502.
        EXPECT_NEAR(got->alpha, c.alpha, 1e-9);
    }
    // "none", "currentColor" and "url(#g)" are valid paints but not colours, so this parser
    // refuses them; ItemsCarryTheirComputedStyle shows what they do as a fill or stroke. Digits
    // must number 3, 4, 6 or 8, and rgb and rgba each need their exact count of arguments.
    for (const char* bad : {"", "none", "#12", "#12345", "#ggg", "#1234567", "blu", "rgb(1,2)",
                            "rgb(1,2,3,4)", "rgba(1,2,3)", "hsl(0, 0%, 0%)", "currentColor", "url(#g)"})
        EXPECT_FALSE(platform::svg::parseColor(bad)) << bad;
}

// The style of each item: defaults, inheritance from groups, presentation attributes and the style
// attribute that wins over them, opacities folded together, values that cannot be read ignored.
TEST(SvgDrawingStyle, ItemsCarryTheirComputedStyle) {
    auto d = SvgDrawing::fromData(svgDoc(R"svg(
        <rect width="1" height="1"/>
        <g fill="#ff0000" stroke="blue" stroke-width="3" stroke-linecap="round" stroke-linejoin="bevel"
           fill-rule="evenodd" stroke-miterlimit="7">
          <rect width="1" height="1" stroke-linecap="nonsense" stroke-width="-2"/>
          <rect width="1" height="1" fill="green" style="fill: #00ff00 ; stroke:none!important"/>
        </g>
        <g opacity="0.5" fill-opacity="0.5">
          <rect width="1" height="1" opacity="50%" stroke="#000" stroke-opacity=".5"/>
        </g>
        <g color="#123456"><rect width="1" height="1" fill="currentColor" stroke="currentColor"/></g>
        <rect width="1" height="1" fill="url(#gradient)"/>
        <rect width="1" height="1" fill="url(#gradient) #abcdef"/>
        <rect width="1" height="1" fill="none" stroke="#fff" stroke-dasharray="1, 2 3" stroke-dashoffset="2"/>
        <rect width="1" height="1" fill="#0000ff80" stroke="#fff" stroke-width="0"/>
        <g style="fill:#111111"><rect width="1" height="1" fill="inherit" stroke="#fff" stroke-dasharray="0 0"/></g>)svg"));
    ASSERT_TRUE(d);
    const auto items = paths(*d);
    // A rectangle with neither fill nor stroke, such as the one with the bare gradient, still
    // gives an item. The indices below depend on that.
    ASSERT_EQ(items.size(), 10u);
    // Wrapped in a lambda because the commas inside a braced value would be taken for separators
    // between the arguments of EXPECT_EQ.
    auto paint = [](bool none, std::uint32_t rgb, double opacity) {
        return platform::SvgPaint{none, rgb, opacity};
    };

    EXPECT_EQ(items[0]->fill, paint(false, 0x000000, 1)) << "black by default";
    EXPECT_TRUE(items[0]->stroke.none);
    EXPECT_EQ(items[0]->strokeWidth, 1);
    EXPECT_EQ(items[0]->lineCap, platform::SvgLineCap::Butt);
    EXPECT_EQ(items[0]->lineJoin, platform::SvgLineJoin::Miter);
    EXPECT_EQ(items[0]->fillRule, platform::SvgFillRule::NonZero);
    EXPECT_EQ(items[0]->miterLimit, 4);

    EXPECT_EQ(items[1]->fill, paint(false, 0xFF0000, 1));
    EXPECT_EQ(items[1]->stroke, paint(false, 0x0000FF, 1));
    EXPECT_EQ(items[1]->strokeWidth, 3) << "a negative width is ignored";
    EXPECT_EQ(items[1]->lineCap, platform::SvgLineCap::Round) << "an unknown cap is ignored";
    EXPECT_EQ(items[1]->lineJoin, platform::SvgLineJoin::Bevel);
    EXPECT_EQ(items[1]->fillRule, platform::SvgFillRule::EvenOdd);
    EXPECT_EQ(items[1]->miterLimit, 7);

    // Three fills compete: red from the group, green from the attribute, #00ff00 from the style.
    // The stroke's "none!important", written without a space, still reads as none and beats the
    // group's blue.
    EXPECT_EQ(items[2]->fill, paint(false, 0x00FF00, 1)) << "the style attribute wins";
    EXPECT_TRUE(items[2]->stroke.none);

    // The group's opacity and the item's own multiply into the paints' opacities.
    EXPECT_NEAR(items[3]->fill.opacity, 0.5 * 0.5 * 0.5, 1e-12);
    // The same product as the fill's with one factor from elsewhere: the group's opacity 0.5, the
    // item's 50% and the item's own stroke-opacity .5 give 0.125. For the fill, the last factor is
    // the fill-opacity inherited from the group.
    EXPECT_NEAR(items[3]->stroke.opacity, 0.5 * 0.5 * 0.5, 1e-12);

    // currentColor takes the color property, which the rectangle inherits from its group.
    EXPECT_EQ(items[4]->fill, paint(false, 0x123456, 1));
    EXPECT_EQ(items[4]->stroke, paint(false, 0x123456, 1));

    EXPECT_TRUE(items[5]->fill.none) << "a gradient is not drawn";
    EXPECT_EQ(items[6]->fill, paint(false, 0xABCDEF, 1)) << "its fallback is";

    EXPECT_TRUE(items[7]->fill.none);
    // Dashes and gaps alternate, so with three lengths the pattern lines up again only after two
    // rounds: 1 is a dash in the first round and a gap in the second. The doubled list always has
    // an even length.
    EXPECT_EQ(items[7]->dashes, (std::vector<double>{1, 2, 3, 1, 2, 3})) << "an odd list is repeated";
    EXPECT_EQ(items[7]->dashOffset, 2);

    EXPECT_EQ(items[8]->fill, paint(false, 0x0000FF, 0x80 / 255.0));
    // Reported as no stroke at all rather than as a stroke of width 0, so a renderer need not test
    // the width.
    EXPECT_TRUE(items[8]->stroke.none) << "a stroke of no width";

    // The value "inherit" takes the group's fill, which here comes from a style attribute.
    EXPECT_EQ(items[9]->fill, paint(false, 0x111111, 1));
    EXPECT_TRUE(items[9]->dashes.empty()) << "dashes of no length are a solid line";
}

// What display="none" hides is neither drawn nor measured; what visibility hides is measured, as
// librsvg measures it, but not drawn.
TEST(SvgDrawingStyle, HiddenElementsAreNotDrawn) {
    auto d = SvgDrawing::fromData(svgDoc(R"svg(
        <g id="shown"><rect width="10" height="10"/><rect x="50" width="10" height="10" display="none"/></g>
        <g id="gone" style="display:none"><rect id="inside" width="10" height="10"/></g>
        <g id="hidden" visibility="hidden"><rect x="20" width="10" height="10"/>
          <rect x="40" width="10" height="10" visibility="visible"/></g>
        <defs><rect id="defined" width="10" height="10"/></defs>
        <unknown><rect width="10" height="10"/></unknown>)svg"));
    ASSERT_TRUE(d);
    // The first rectangle of "shown" and the one in "hidden" that sets itself visible again.
    // Content of defs and of an unknown element gives no items.
    EXPECT_EQ(paths(*d).size(), 2u);
    expectRect(d->part("shown"), {0, 0, 10, 10});
    // Parts hidden by display, or lying in defs, are still known by their id, with an empty box.
    expectRect(d->part("gone"), {});
    expectRect(d->part("inside"), {});
    expectRect(d->part("defined"), {});
    // Spans x from 20 to 50, so the rectangle that is not drawn is measured together with the
    // visible one.
    expectRect(d->part("hidden"), {20, 0, 30, 10});
    // The box covers two rectangles while the count covers the one that is drawn, so the two
    // numbers need not agree.
    EXPECT_EQ(d->parts().at("hidden").itemCount, 1u);
    EXPECT_FALSE(d->part("absent"));
}

// A rectangle's radii: one given alone serves for both, and each is at most half its side.
TEST(SvgDrawingShapes, RoundedRectanglesClampTheirRadii) {
    // Each rectangle is compared with one whose radii are written out. rx="100" alone also sets ry
    // to 100, and then each is cut to half its side: 20 and 10 on a 40 by 20 rectangle. A negative
    // radius counts as not given, so rx="-3" ry="4" gives 4 and 4. A radius of 0 is a given value
    // and makes the corners square.
    const struct {
        const char* rect;
        const char* same;
    } cases[] = {
        {R"(<rect id="r" width="40" height="20" rx="100"/>)",
         R"(<rect width="40" height="20" rx="20" ry="10"/>)"},
        {R"(<rect id="r" width="40" height="20" rx="5"/>)",
         R"(<rect width="40" height="20" rx="5" ry="5"/>)"},
        {R"(<rect id="r" width="40" height="20" ry="6"/>)",
         R"(<rect width="40" height="20" rx="6" ry="6"/>)"},
        {R"(<rect id="r" width="40" height="20" rx="-3" ry="4"/>)",
         R"(<rect width="40" height="20" rx="4" ry="4"/>)"},
        {R"(<rect id="r" width="40" height="20" rx="0" ry="4"/>)", R"(<rect width="40" height="20"/>)"},
        {R"(<rect id="r" width="40" height="20" rx="30" ry="1"/>)",
         R"(<rect width="40" height="20" rx="20" ry="1"/>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rect);
        auto a = SvgDrawing::fromData(svgDoc(c.rect));
        auto b = SvgDrawing::fromData(svgDoc(c.same));
        ASSERT_TRUE(a && b);
        ASSERT_EQ(paths(*a).size(), 1u);
        ASSERT_EQ(paths(*b).size(), 1u);
        EXPECT_TRUE(samePath(paths(*a)[0]->commands, paths(*b)[0]->commands))
            << describe(paths(*a)[0]->commands) << " vs " << describe(paths(*b)[0]->commands);
        // Rounding must not shrink or widen the box, whatever the radii.
        expectRect(a->part("r"), {0, 0, 40, 20}, 1e-9);
    }
    // Corners of the largest radii meet in the middle of the sides, with no line between them.
    auto pill = SvgDrawing::fromData(svgDoc(R"(<rect width="40" height="20" rx="100"/>)"));
    // Here the radii use up both sides. Lines of no length between the corners would be extra
    // joins and caps for a stroke.
    ASSERT_TRUE(pill);
    for (const PathCommand& c : paths(*pill)[0]->commands)
        EXPECT_NE(c.verb, PathVerb::LineTo) << describe(paths(*pill)[0]->commands);
}

TEST(SvgDrawingShapes, EveryShapeBecomesAnOutlineWithItsBounds) {
    const struct {
        const char* shape;
        // The exact box of the curve, not of its control points. Q10 10 20 0 peaks at half its
        // control's height, so it is 5 high. The cubic with controls at -10 reaches -7.5, at t =
        // 0.5.
        Rect bounds;
        // The number of commands in the outline. The same three points give 3 for a polyline and 4
        // for a polygon, which adds a close; the polygon's odd last number, 7, is dropped.
        std::size_t commands;
    } cases[] = {
        {R"(<rect id="s" x="1" y="2" width="3" height="4"/>)", {1, 2, 3, 4}, 5},
        {R"(<rect id="s" x="1" y="2" width="30" height="40" rx="5"/>)", {1, 2, 30, 40}, 10},
        {R"(<circle id="s" cx="10" cy="20" r="5"/>)", {5, 15, 10, 10}, 6},
        {R"(<ellipse id="s" cx="10" cy="20" rx="5" ry="2"/>)", {5, 18, 10, 4}, 6},
        {R"(<ellipse id="s" cx="10" cy="20" rx="5"/>)", {5, 15, 10, 10}, 6},
        {R"(<line id="s" x1="1" y1="2" x2="11" y2="-3"/>)", {1, -3, 10, 5}, 2},
        {R"(<polyline id="s" points="0,0 10,5 20,-5"/>)", {0, -5, 20, 10}, 3},
        {R"(<polygon id="s" points="0 0 10 5 20 -5 7"/>)", {0, -5, 20, 10}, 4},
        {R"(<path id="s" d="M0 0 Q10 10 20 0"/>)", {0, 0, 20, 5}, 2},
        {R"(<path id="s" d="M0 0 C0 -10 10 -10 10 0"/>)", {0, -7.5, 10, 7.5}, 2},
        {R"(<rect id="s" x="1" y="2" width="1em" height="50%"/>)", {1, 2, 12, 50}, 5},
        {R"(<rect id="s" x="1in" width="1pt" height="1cm"/>)", {90, 0, 1.25, 90 / 2.54}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        // The lengths with units rest on the defaults: 1em is 12, 50% is half of the root's 100,
        // and an inch is 90 units, which makes 1pt 90 / 72 = 1.25 and 1cm 90 / 2.54.
        auto d = SvgDrawing::fromData(svgDoc(c.shape));
        ASSERT_TRUE(d);
        ASSERT_EQ(paths(*d).size(), 1u);
        EXPECT_EQ(paths(*d)[0]->commands.size(), c.commands) << describe(paths(*d)[0]->commands);
        expectRect(d->part("s"), c.bounds, 1e-9);
    }
    // Shapes of no size draw nothing.
    for (const char* none : {R"(<rect width="0" height="10"/>)", R"(<rect width="-5" height="10"/>)",
                             R"(<circle r="0"/>)", R"(<circle r="-1"/>)", R"(<ellipse rx="0" ry="4"/>)",
                             R"(<polyline points="1 1"/>)", R"(<polygon points=""/>)", R"(<path/>)",
                             R"(<rect width="NaN" height="10"/>)", R"(<circle r="1e400"/>)"}) {
        // The document itself is still read; what is missing is the item. Sizes that are not
        // finite numbers, such as NaN or 1e400, end the same way as a size of 0.
        auto d = SvgDrawing::fromData(svgDoc(none));
        ASSERT_TRUE(d) << none;
        EXPECT_TRUE(d->items().empty()) << none;
    }
}

// --- Text ---------------------------------------------------------------------------------------------

namespace {
// A text item written out: "|" starts a chunk as "x,y anchor", runs follow in brackets.
std::string describe(const SvgTextItem& t) {
    // Makes a whole text item comparable as one string, for instance "|5,6 s[a]|pen,30 s[bc]".
    std::ostringstream os;
    for (const auto& c : t.chunks) {
        os << "|";
        // The x of such a chunk depends on how wide the text before it turns out, which is not
        // known without laying it out, so a word is written in place of a number.
        if (c.xFromPen)
            os << "pen";
        else
            os << c.anchor.x;
        // The letter is picked by the anchor's numeric value, so "smE" has to follow the order
        // start, middle, end. The capital E keeps the end apart from the other two at a glance.
        os << "," << c.anchor.y << " "
           << "smE"[static_cast<int>(c.textAnchor)];
        for (const auto& r : c.runs)
            os << "[" << r.text << "]";
    }
    return os.str();
}
} // namespace

// The runs and chunks of text elements: white space as SVG collapses it, entities decoded, a tspan
// with its own x or y starting a new chunk.
TEST(SvgDrawingText, TspansAreFlattenedIntoChunksOfRuns) {
    // In the first case the space between the tspans belongs to the text element, whose style is
    // that of "libro" but not of the coloured "il"; so it joins the second run, giving [il][
    // libro]. Neighbouring pieces of the same style become one run, as in [bc]. A line break is
    // removed rather than turned into a space, so "a\nb" gives "ab", while the indentation after
    // "Hello" leaves one space.
    const struct {
        const char* text;
        const char* chunks;
    } cases[] = {
        {R"(<text x="134" y="87" text-anchor="middle"><tspan fill="#3D88B9">il</tspan> <tspan>libro</tspan></text>)",
         "|134,87 m[il][ libro]"},
        {R"(<text x="120" y="175">Le groupe<tspan x="120" y="201">nominal</tspan></text>)",
         "|120,175 s[Le groupe]|120,201 s[nominal]"},
        {"<text>\n    Hello\n    world  </text>", "|0,0 s[Hello world]"},
        {"<text>a\tb</text>", "|0,0 s[a b]"},
        {"<text>a\nb</text>", "|0,0 s[ab]"},
        {"<text>caf&#233; &amp; th&#xE9; &lt;b&gt;</text>", "|0,0 s[café & thé <b>]"},
        {"<text><![CDATA[a < b]]></text>", "|0,0 s[a < b]"},
        {R"(<text xml:space="preserve">  a  b  </text>)", "|0,0 s[  a  b  ]"},
        {R"(<text xml:space="preserve">a<tspan xml:space="default">  b  </tspan></text>)", "|0,0 s[ab]"},
        // Spaces at the edges of a piece of text go where no element stands beside them.
        {"<text>a<tspan> b</tspan></text>", "|0,0 s[ab]"},
        {"<text>a <tspan>b</tspan></text>", "|0,0 s[a b]"},
        {"<text><tspan>a </tspan><tspan>b</tspan></text>", "|0,0 s[ab]"},
        {"<text>a<tspan>  </tspan>b</text>", "|0,0 s[ab]"},
        {R"(<text x="5" y="6">a<tspan y="30">b</tspan>c</text>)", "|5,6 s[a]|pen,30 s[bc]"},
        {R"(<text x="5" y="6">a<tspan x="50">b</tspan></text>)", "|5,6 s[a]|50,6 s[b]"},
        {R"(<text x="5 15 25" y="6, 7">ab</text>)", "|5,6 s[ab]"},
        {R"(<text x="5" y="6"><tspan x="7">a</tspan></text>)", "|7,6 s[a]"},
        {R"(<text x="5" y="6"><tspan x="7"></tspan>a</text>)", "|7,6 s[a]"},
        {R"(<text text-anchor="end">a<tspan x="9" text-anchor="middle">b</tspan></text>)",
         "|0,0 E[a]|9,0 m[b]"},
        {R"(<text>a<tspan display="none">b</tspan><title>c</title>d</text>)", "|0,0 s[ad]"},
        {R"(<text>a<a href="#x">b</a></text>)", "|0,0 s[ab]"},
        {"<text>\xC3(\xFF</text>", "|0,0 s[\xEF\xBF\xBD(\xEF\xBF\xBD]"},
    };
    // Positions follow the elements, not their letters: an empty tspan with x="7" still moves the
    // text after it, and of a list such as "5 15 25" the first value is used. Titles and
    // undisplayed tspans add no text, and links are read through. Bytes that are not valid UTF-8
    // become U+FFFD one by one, with the "(" between them kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto d = SvgDrawing::fromData(svgDoc(c.text));
        ASSERT_TRUE(d);
        // One text element gives one item, however many tspans and chunks it holds.
        ASSERT_EQ(texts(*d).size(), 1u);
        EXPECT_EQ(describe(*texts(*d)[0]), c.chunks);
    }
    for (const char* empty :
         {"<text></text>", "<text>   </text>", "<text><tspan/></text>", "<text display='none'>a</text>"}) {
        // Text that collapses to nothing, or is not displayed, leaves no item behind, so callers
        // may rely on a text item having at least one run.
        auto d = SvgDrawing::fromData(svgDoc(empty));
        ASSERT_TRUE(d) << empty;
        EXPECT_TRUE(d->items().empty()) << empty;
    }
}

// Follows the font properties from the group, through the text element, into five runs that each
// change something. The line breaks in the markup sit inside the tspan tags, not between them;
// between them they would be text.
TEST(SvgDrawingText, RunsCarryTheirFont) {
    auto d = SvgDrawing::fromData(svgDoc(R"svg(
        <g font-size="10" fill="#ffffff" text-anchor="middle" font-family="Lato">
          <text id="t" font-family="Carbone, 'Comfortaa' , &quot;sans-serif&quot;" letter-spacing="2">a<tspan
            font-size="2em" font-weight="bold" font-style="italic" fill-opacity="0.5" opacity="0.5">b</tspan><tspan
            font-weight="700" letter-spacing="0.5em" style="font-size:150%">c</tspan><tspan
            font-weight="bolder" font-size="larger">d</tspan><tspan font-size="x-large" font-weight="300">e</tspan></text>
        </g>)svg"));
    ASSERT_TRUE(d);
    ASSERT_EQ(texts(*d).size(), 1u);
    const auto& chunk = texts(*d)[0]->chunks.at(0);
    EXPECT_EQ(chunk.textAnchor, platform::SvgTextAnchor::Middle);
    ASSERT_EQ(chunk.runs.size(), 5u);
    const auto& a = chunk.runs[0];
    // The text's own list replaces the group's Lato as a whole. Quotes of both kinds and the
    // blanks around the names are taken off, and the order is kept.
    EXPECT_EQ(a.families, (std::vector<std::string>{"Carbone", "Comfortaa", "sans-serif"}));
    EXPECT_EQ(a.fontSize, 10);
    EXPECT_FALSE(a.bold);
    EXPECT_FALSE(a.italic);
    EXPECT_EQ(a.letterSpacing, 2);
    EXPECT_EQ(a.fill, (platform::SvgPaint{false, 0xFFFFFF, 1}));
    const auto& b = chunk.runs[1];
    // 2em counts from the size the tspan inherits, 10, not from the default 12.
    EXPECT_EQ(b.fontSize, 20);
    EXPECT_TRUE(b.bold);
    EXPECT_TRUE(b.italic);
    // The run's fill-opacity and opacity are multiplied into one value, 0.5 * 0.5, as for shapes.
    EXPECT_NEAR(b.fill.opacity, 0.25, 1e-12);
    const auto& c = chunk.runs[2];
    // 150% of the inherited 10, given in the style attribute.
    EXPECT_EQ(c.fontSize, 15);
    EXPECT_TRUE(c.bold);
    // 0.5em of 15. Counting from the inherited 10 would give 5, so the font size has to be settled
    // before the spacing is.
    EXPECT_EQ(c.letterSpacing, 7.5) << "of the run's own font size";
    // "larger" is one step of 1.2 up from the inherited 10.
    EXPECT_NEAR(chunk.runs[3].fontSize, 12, 1e-12);
    EXPECT_TRUE(chunk.runs[3].bold);
    // A named size starts from the medium size of 12, not from what is inherited: two steps of 1.2
    // up, 12 * 1.44 = 17.28. The weight of 300 next to it is simply not bold, as runs know just
    // the two states.
    EXPECT_NEAR(chunk.runs[4].fontSize, 12 * 1.44, 1e-12);
    EXPECT_FALSE(chunk.runs[4].bold);
}

// Text boxes are estimates: within a fifth of the font size of librsvg's, for a few layouts that
// the shipped files do not have.
TEST(SvgDrawingText, EstimatedBoundsAreNearLibrsvgs) {
    installFonts();
    // Covers an end anchor over two runs, a second line from a tspan, capitals with accents under
    // an uneven scale, letter spacing, and a second family.
    const char* cases[] = {
        R"(<text id="t" x="10" y="50" font-family="Lato" font-size="20">Quelques mots, ici.</text>)",
        R"(<text id="t" x="90" y="50" font-family="Lato" font-size="16" text-anchor="end">fin <tspan font-weight="bold">grasse</tspan></text>)",
        R"(<text id="t" x="50" y="20" font-family="Lato" font-size="12" text-anchor="middle">Première<tspan x="50" y="40">ligne</tspan></text>)",
        R"svg(<text id="t" x="10" y="50" font-family="Lato" font-size="10" transform="scale(3 2)">ÀÉÎ ÕÜ</text>)svg",
        R"(<text id="t" x="10" y="50" font-family="Lato" font-size="14" letter-spacing="3">ESPACÉ</text>)",
        R"(<text id="t" x="10" y="50" font-family="Carbone" font-size="18">Grammatica</text>)",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        // A root wide and high enough for the longest line and the scaled text.
        const std::string doc = svgDoc(c, R"(width="300" height="120")");
        auto d = SvgDrawing::fromData(doc);
        auto symbol = RsvgSymbol::fromData("t", doc);
        ASSERT_TRUE(d && symbol);
        auto got = d->part("t");
        auto want = symbol->part("t");
        ASSERT_TRUE(got && want);
        // The size before any transform. In the case with scale(3 2) the boxes are compared in
        // drawing units, so its letters, drawn twice as high and three times as wide, must still
        // come within 0.2 * 10 = 2 units.
        const double size = texts(*d)[0]->chunks[0].runs[0].fontSize;
        EXPECT_LE(edgeDistance(*got, *want) / size, 0.2) << describe(*got) << " vs " << describe(*want);
    }
}

// --- The root, and input that is not what the app ships -----------------------------------------------

// The drawing's box is the one librsvg gives, and the files it refuses are refused.
TEST(SvgDrawingRoot, BoundsAreLibrsvgsForEveryWayOfGivingTheSize) {
    // No expected sizes are listed: whatever librsvg answers is right, including which documents
    // it refuses. The list varies units, blanks and signs, negative and missing sizes, good and
    // malformed view boxes, prefixes, unclosed markup and data that is no SVG.
    const char* roots[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="1in" height="10mm"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10em" height="10pt"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10ex" height="2pc"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10cm" height="1"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10PX" height="1"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="+10" height=".5e1"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width=" 10 " height="10px "/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10em" height="1" font-size="20"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10em" height="1" style="font-size:20px"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="1" style="width:20px"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="50"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="-10" height="2"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="2"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10 px" height="1"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="" height="1"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="abc" height="1"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="1e39" height="10"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="1q"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-110 -97 220 97"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0,0,20,5"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox=" 1 2 3 4 "/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 .5.5 5"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 20 5 6"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 20 5x"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 20px 5"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 20"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 -5 5"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 0 5"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="1e400 0 20 5"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox=""/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="50%" viewBox="0 0 3 4"/>)",
        R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg" width="10" height="1"/>)",
        R"(<svg width="10" height="2"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="1 2 3 4")",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><g>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect/></svg><svg/>)",
        R"(<html/>)",
        "",
        "\x89PNG\r\n\x1a\n",
    };
    for (const char* root : roots) {
        SCOPED_TRACE(root);
        auto symbol = RsvgSymbol::fromData("root", root);
        auto drawing = SvgDrawing::fromData(root);
        // Refusing what librsvg accepts is as wrong as accepting what it refuses. Being an
        // assertion, it also guarantees that the drawing exists where it is read below.
        ASSERT_EQ(drawing.has_value(), symbol != nullptr);
        if (symbol) {
            EXPECT_EQ(drawing->bounds(), symbol->bounds()) << describe(drawing->bounds());
        }
    }
    // The size attributes are kept apart from the box: the bounds may come from the view box,
    // while width() reports 2in at 90 units to the inch, 180. A height in percent depends on a
    // surrounding size, so there is no value for it.
    auto d = SvgDrawing::fromData(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="2in" height="50%" viewBox="1 2 3 4"/>)");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->viewBox(), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(d->width(), 180);
    EXPECT_FALSE(d->height());
}

// Hostile files give a partial drawing or none, in bounded time and memory, and never anything that
// is not a finite number.
TEST(SvgDrawingRoot, HostileInputGivesAPartialDrawing) {
    // Looks at the transforms of the path items and at all three points of each of their commands,
    // used or not.
    auto allFinite = [](const SvgDrawing& d) {
        for (const SvgPathItem* p : paths(d)) {
            if (!p->transform.finite()) return false;
            for (const PathCommand& c : p->commands)
                for (const Point& q : c.pts)
                    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
        }
        return true;
    };
    {
        // Deep enough that a reader calling itself once per level would run out of stack. The
        // rectangle before the groups shows that reading stops at a depth without giving up what
        // was already read.
        SCOPED_TRACE("100,000 nested groups");
        std::string body = R"(<rect width="1" height="1"/>)";
        for (int i = 0; i < 100000; ++i)
            body += "<g>";
        body += R"(<rect id="deep" width="1" height="1"/>)";
        for (int i = 0; i < 100000; ++i)
            body += "</g>";
        auto d = SvgDrawing::fromData(svgDoc(body));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->items().size(), 1u) << "what lies deeper than the cap is not drawn";
    }
    {
        // Each appended piece has 9 bytes and draws two lines, since "3 4" repeats the L. That
        // makes about 2.3 million commands, more than the drawing keeps.
        SCOPED_TRACE("a 10 MB path");
        std::string data = "M0 0";
        while (data.size() < 10 * 1024 * 1024)
            data += " L1 2 3 4";
        // The path is cut at the drawing's cap on commands, and shapes after it are not drawn.
        auto d = SvgDrawing::fromData(
            svgDoc(R"(<rect width="1" height="1"/><path d=")" + data + R"("/><rect width="1" height="1"/>)"));
        ASSERT_TRUE(d);
        // The first rectangle and the shortened path. Nothing of the cap is left for the second
        // rectangle.
        ASSERT_EQ(paths(*d).size(), 2u);
        // The path must nearly fill the cap, so that dropping it whole would fail. The line below
        // adds the rectangle's commands, as the cap holds for the drawing and not for each path.
        EXPECT_GT(paths(*d)[1]->commands.size(), SvgDrawing::kMaxCommands - 100);
        EXPECT_LE(paths(*d)[0]->commands.size() + paths(*d)[1]->commands.size(), SvgDrawing::kMaxCommands);
    }
    {
        // 300,000 rectangles of 5 commands each ask for 1.5 million commands, so many small shapes
        // meet the same cap as one long path.
        SCOPED_TRACE("too many elements");
        std::string body;
        for (int i = 0; i < 300000; ++i)
            body += R"(<rect width="1" height="1"/>)";
        auto d = SvgDrawing::fromData(svgDoc(body));
        ASSERT_TRUE(d);
        std::size_t commands = 0;
        for (const SvgPathItem* p : paths(*d))
            commands += p->commands.size();
        EXPECT_GT(commands, SvgDrawing::kMaxCommands - 100);
        EXPECT_LE(commands, SvgDrawing::kMaxCommands);
        // Empty groups add no commands, so here it is the cap on elements that is reached. The
        // groups use it up between the two rectangles, and just the first one is drawn.
        std::string groups;
        for (std::size_t i = 0; i < SvgDrawing::kMaxElements; ++i)
            groups += "<g/>";
        d = SvgDrawing::fromData(
            svgDoc(R"(<rect width="1" height="1"/>)" + groups + R"(<rect width="1" height="1"/>)"));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->items().size(), 1u) << "what comes after the cap on elements is not read";
    }
    {
        // Tests depth and volume together: each level adds 100 bytes before it opens the next.
        SCOPED_TRACE("10 MB of text in 100,000 nested tspans");
        std::string body = "<text>";
        for (int i = 0; i < 100000; ++i)
            body += "<tspan>" + std::string(100, 'a');
        for (int i = 0; i < 100000; ++i)
            body += "</tspan>";
        body += "</text>";
        auto d = SvgDrawing::fromData(svgDoc(body));
        ASSERT_TRUE(d);
        ASSERT_EQ(texts(*d).size(), 1u);
        std::size_t bytes = 0;
        for (const auto& chunk : texts(*d)[0]->chunks)
            for (const auto& run : chunk.runs)
                bytes += run.text.size();
        // Some text has to survive, so that dropping the element altogether would not pass as
        // keeping to the cap.
        EXPECT_GT(bytes, 0u);
        EXPECT_LE(bytes, SvgDrawing::kMaxTextBytes);
    }
    {
        SCOPED_TRACE("huge numbers");
        // The nine nested scales multiply to about 2e346. Eight would give about 6.6e307, which
        // still fits a double, so the ninth is the one that overflows. The last path holds a 1
        // followed by 400 zeros, written out instead of with an exponent.
        auto d = SvgDrawing::fromData(svgDoc(R"svg(
            <rect id="large" width="1e17" height="3"/>
            <rect id="too-large" width="3e38" height="3e38"/>
            <g transform="scale(3e38)"><g transform="scale(3e38)"><g transform="scale(3e38)">
              <g transform="scale(3e38)"><g transform="scale(3e38)"><g transform="scale(3e38)">
                <g transform="scale(3e38)"><g transform="scale(3e38)"><g transform="scale(3e38)">
                  <rect id="overflow" width="3" height="3"/></g></g></g></g></g></g></g></g></g>
            <path d="M0 0 A3e38 1e-30 45 1 1 3e8 -3e8 L1e-30 1e10"/>
            <circle r="1e400"/><rect width="1e39" height="1"/>
            <text x="10" font-size="3e38" letter-spacing="3e3">a</text>
            <text x="3e38">a</text>
            <path d="M 0 0 L 1)svg" + std::string(400, '0') +
                                             R"svg( 0"/>)svg"));
        ASSERT_TRUE(d);
        EXPECT_TRUE(allFinite(*d));
        // The large rectangle and the move before the number out of range; the arc's radii are
        // scaled up to join its ends, across the short axis, and it reaches 4e76 away.
        EXPECT_EQ(paths(*d).size(), 2u);
        expectRect(d->part("large"), {0, 0, 1e17, 3});
        // Shapes whose numbers grow out of range keep their id and have an empty box, rather than
        // one with infinite edges.
        expectRect(d->part("too-large"), {});
        expectRect(d->part("overflow"), {});
        // The text at x = 3e38 gives no item. The one that stays asked for a font size of 3e38 and
        // is held to 10000.
        ASSERT_EQ(texts(*d).size(), 1u);
        EXPECT_EQ(texts(*d)[0]->chunks[0].runs[0].fontSize, 10000);
    }
    {
        SCOPED_TRACE("unknown and broken elements");
        // Each line but the last must give nothing: unknown elements hide their content, and
        // "1,2,3" holds a single full point, too few for a polygon.
        auto d = SvgDrawing::fromData(svgDoc(R"svg(
            <foo:bar xmlns:foo="urn:x"><rect width="1" height="1"/></foo:bar><script>alert(1)</script>
            <use href="#a"/><rect width="a" height="b"/><path d="garbage"/><polygon points="1,2,3"/>
            <rect id="a" width="1" height="1" fill="nonsense" stroke="#12" opacity="x"/>)svg"));
        ASSERT_TRUE(d);
        ASSERT_EQ(paths(*d).size(), 1u);
        // Values that cannot be read fall back one at a time: the fill to black, the opacity to 1,
        // and the stroke to none. The rectangle itself is drawn all the same.
        EXPECT_EQ(paths(*d)[0]->fill, (platform::SvgPaint{false, 0, 1}));
        EXPECT_TRUE(paths(*d)[0]->stroke.none);
    }
}

// --- Features beyond the shipped art, drawn against librsvg -----------------------------------------

// Small drawings of what the reader knows, each drawn through the neutral drawing and by librsvg at
// scales 1 and 2, with the same measure and bound as the shipped art.
TEST(SvgDrawingFeatures, DrawnLikeLibrsvgDrawsThem) {
    installFonts();
    const struct {
        // Labels failures and figures and becomes part of the names of saved pictures, so it has
        // to be usable in a file name.
        const char* what;
        const char* body;
    } cases[] = {
        {"rounded rectangles clamped",
         R"svg(<rect x="5" y="5" width="40" height="20" rx="100" fill="#3D88B9"/>
               <rect x="55" y="5" width="40" height="30" rx="8" fill="#D96C1D"/>
               <rect x="5" y="40" width="40" height="30" ry="12" fill="#50AE69"/>
               <rect x="55" y="40" width="40" height="50" rx="30" ry="4" fill="none" stroke="#000" stroke-width="3"/>)svg"},
        {"arcs",
         R"svg(<path d="M10 50 a20 20 0 0 1 40 0 a10 10 0 1 0 20 0 A1 1 0 0 1 90 50" fill="none" stroke="#A3175A" stroke-width="3"/>
               <path d="M10 80 A30 10 30 1 1 60 90 A0 5 0 0 0 90 95" fill="#94C11A" stroke="#335A71"/>
               <path d="M60 10 a10 20 -45 1 0 20 20 z" fill="#F2670C"/>)svg"},
        {"ellipses, lines and points",
         R"svg(<ellipse cx="30" cy="25" rx="25" ry="15" fill="#E3749E" stroke="#4E2761" stroke-width="2"/>
               <circle cx="75" cy="25" r="18" fill="none" stroke="#3766A7" stroke-width="5"/>
               <line x1="5" y1="50" x2="95" y2="60" stroke="#000" stroke-width="4" stroke-linecap="square"/>
               <polyline points="5,95 20,70 35,95 50,70" fill="none" stroke="#9E4D12" stroke-width="4" stroke-linejoin="bevel"/>
               <polygon points="60,95 75,65 90,95 55,75 95,75" fill="#6D3887" fill-rule="evenodd"/>)svg"},
        {"relative and smooth commands",
         R"svg(<path d="m10 10 c10 -10 30 10 40 0 s20 10 30 0 q5 20 10 30 t-10 20 t-20 5 h-30 v-20 l-10 -10z"
                     fill="#FFEDE1" stroke="#F2670C" stroke-width="2" stroke-linejoin="round"/>)svg"},
        {"transforms",
         R"svg(<g transform="translate(50 50) rotate(30)"><rect x="-20" y="-10" width="40" height="20" fill="#50AE69"/>
                 <g transform="scale(0.5) skewX(20)"><circle r="20" fill="#fff" stroke="#000"/></g></g>
               <rect x="5" y="5" width="20" height="10" transform="matrix(1 0.3 -0.2 1 0 0)" fill="#3D88B9"/>
               <path d="M70 80 h20 v10 h-20z" transform="rotate(-15 80 85) skewY(5)" fill="#D8347E"/>)svg"},
        {"dashes, caps, joins and miters",
         R"svg(<path d="M10 10 H90" stroke="#000" stroke-width="4" stroke-dasharray="8 4 2 4" stroke-dashoffset="3"/>
               <path d="M10 25 H90" stroke="#335A71" stroke-width="6" stroke-dasharray="1 10" stroke-linecap="round"/>
               <path d="M10 90 L30 40 L50 90" fill="none" stroke="#A3175A" stroke-width="8" stroke-miterlimit="10"/>
               <path d="M55 90 L75 40 L95 90" fill="none" stroke="#A3175A" stroke-width="8" stroke-miterlimit="1.5"/>)svg"},
        {"opacities and colours",
         R"svg(<rect x="5" y="5" width="25" height="25" fill="red" fill-opacity="0.5"/>
               <rect x="35" y="5" width="25" height="25" fill="rgb(0, 128, 255)" opacity="0.4"/>
               <g opacity="0.5"><rect x="65" y="5" width="25" height="25" fill="#0a0" stroke="black" stroke-width="4" stroke-opacity="0.5"/></g>
               <g color="orange"><rect x="5" y="40" width="25" height="25" fill="currentColor"/></g>
               <rect x="35" y="40" width="25" height="25" style="fill:teal;stroke:gold;stroke-width:3"/>
               <rect x="65" y="40" width="25" height="25" fill="#80FF0080"/>
               <rect x="5" y="70" width="25" height="25" fill="transparent" stroke="darkslategray" stroke-width="2"/>
               <rect x="35" y="70" width="25" height="25" fill="url(#none) crimson"/>
               <rect x="65" y="70" width="25" height="25" fill="ROYALBLUE"/>)svg"},
        {"nested svg",
         R"svg(<svg x="10" y="10" width="80" height="40" viewBox="0 0 20 20"><circle cx="10" cy="10" r="9" fill="#F2670C"/></svg>
               <svg x="10" y="55" width="80" height="40" viewBox="0 0 20 20" preserveAspectRatio="xMinYMax slice">
                 <rect x="1" y="11" width="18" height="8" fill="#3766A7"/></svg>)svg"},
        {"text anchors and runs",
         R"svg(<g font-family="Lato" font-size="14" fill="#3766A7">
                 <text x="50" y="20" text-anchor="middle">Au milieu</text>
                 <text x="95" y="40" text-anchor="end" font-weight="bold">À la fin</text>
                 <text x="5" y="60"><tspan fill="#D96C1D">deux</tspan> <tspan font-style="italic">couleurs</tspan></text>
                 <text x="50" y="80" text-anchor="middle" letter-spacing="2" font-size="10">ESPACÉ<tspan x="50" y="95">ligne</tspan></text>
               </g>)svg"},
        {"text in a turned group",
         R"svg(<g transform="translate(50 50) rotate(-20)"><text font-family="Carbone, Comfortaa" font-size="16"
                  text-anchor="middle" fill="#6D3887">Grammatica</text></g>)svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The view box matches the size, so one unit is one pixel at scale 1. The picture is then
        // 100 by 100, where at most 9 pixels may differ.
        const std::string doc = svgDoc(c.body, R"(width="100" height="100" viewBox="0 0 100 100")");
        auto symbol = RsvgSymbol::fromData(c.what, doc);
        auto drawing = SvgDrawing::fromData(doc);
        ASSERT_TRUE(symbol && drawing);
        for (double scale : {1.0, 2.0}) {
            cairo_surface_t* ours = renderDrawing(*drawing, scale);
            cairo_surface_t* theirs = renderLibrsvg(*symbol, scale);
            const double share = shareDiffering(ours, theirs, 32);
            EXPECT_LT(share, 0.001) << "at " << scale;
            if (printFigures())
                std::cout << c.what << " at " << scale << ": " << share * 100
                          << "% of pixels off by more than 32\n";
            // The variable names a directory, which must exist already since Cairo does not create
            // one. Both pictures are saved for each case, whether it passed or not, under names
            // like "arcs-2-ours.png" and "arcs-2-librsvg.png".
            if (std::getenv("GRAMMATICA_SVG_PICTURES")) {
                // The scale is written as a whole number, which tells 1 and 2 apart; a scale of
                // 1.5 would take the same name as 1 and overwrite it.
                std::string base = std::string(std::getenv("GRAMMATICA_SVG_PICTURES")) + "/" + c.what + "-" +
                                   std::to_string(int(scale));
                cairo_surface_write_to_png(ours, (base + "-ours.png").c_str());
                cairo_surface_write_to_png(theirs, (base + "-librsvg.png").c_str());
            }
            // Reached after a failed comparison as well, because the check above is an EXPECT and
            // does not leave the loop.
            cairo_surface_destroy(ours);
            cairo_surface_destroy(theirs);
        }
    }
}
