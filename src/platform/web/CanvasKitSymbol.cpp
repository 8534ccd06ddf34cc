#include "platform/web/CanvasKitSymbol.h"

#include "platform/drawing/SvgDrawing.h"
#include "platform/web/CanvasKitBridge.h"
#include "platform/web/WebFonts.h"

#include <type_traits>

namespace platform {

namespace {
int capOf(SvgLineCap c) {
    return c == SvgLineCap::Round ? 1 : c == SvgLineCap::Square ? 2 : 0;
}
int joinOf(SvgLineJoin j) {
    return j == SvgLineJoin::Round ? 1 : j == SvgLineJoin::Bevel ? 2 : 0;
}

void drawPath(const SvgPathItem& p) {
    if (p.commands.empty() || !p.transform.finite() || (p.fill.none && p.stroke.none)) return;
    const int id = gk_path_begin(p.fillRule == SvgFillRule::EvenOdd ? 1 : 0);
    for (const PathCommand& c : p.commands) {
        switch (c.verb) {
        case PathVerb::MoveTo:
            gk_path_move(id, c.pts[0].x, c.pts[0].y);
            break;
        case PathVerb::LineTo:
            gk_path_line(id, c.pts[0].x, c.pts[0].y);
            break;
        case PathVerb::QuadTo:
            gk_path_quad(id, c.pts[0].x, c.pts[0].y, c.pts[1].x, c.pts[1].y);
            break;
        case PathVerb::CubicTo:
            gk_path_cubic(id, c.pts[0].x, c.pts[0].y, c.pts[1].x, c.pts[1].y, c.pts[2].x, c.pts[2].y);
            break;
        case PathVerb::Close:
            gk_path_close(id);
            break;
        }
    }
    const Affine& m = p.transform;
    gk_path_draw(id, m.a, m.b, m.c, m.d, m.e, m.f, p.fill.none ? 0 : 1, p.fill.rgb, p.fill.opacity,
                 p.stroke.none ? 0 : 1, p.stroke.rgb, p.stroke.opacity, p.strokeWidth, capOf(p.lineCap),
                 joinOf(p.lineJoin));
    gk_free(id);
}

// The first of the run's families that the app ships, or the app's default face.
WebFonts::Face faceOf(const SvgTextRun& run) {
    for (const std::string& f : run.families)
        if (WebFonts::ships(f)) return WebFonts::resolve(f, run.bold, run.italic);
    return WebFonts::resolve("SegoeUI", run.bold, run.italic);
}

void drawText(const SvgTextItem& t) {
    if (!t.transform.finite()) return;
    const Affine& m = t.transform;
    gk_save();
    gk_concat_affine(m.a, m.b, m.c, m.d, m.e, m.f);
    double pen = 0;
    for (const SvgTextChunk& chunk : t.chunks) {
        gk_para_begin(0, "SegoeUI", 12, 1.2, 0, 0);
        for (const SvgTextRun& run : chunk.runs) {
            const WebFonts::Face face = faceOf(run);
            gk_para_run_spaced(run.text.c_str(), face.family.c_str(), run.fontSize, face.lineHeight,
                               run.fill.none ? 0 : run.fill.rgb, run.fill.none ? 0 : run.fill.opacity,
                               face.bold, face.italic, run.letterSpacing);
        }
        const int id = gk_para_end();
        gk_para_layout(id, 1e6);
        double metrics[4] = {0, 0, 0, 0};
        gk_para_metrics(id, metrics);
        const double width = metrics[3];
        const double x0 = chunk.xFromPen ? pen : chunk.anchor.x;
        const double shift = chunk.textAnchor == SvgTextAnchor::Middle ? width / 2
                             : chunk.textAnchor == SvgTextAnchor::End  ? width
                                                                       : 0;
        const double left = x0 - shift;
        gk_para_draw(id, left, chunk.anchor.y - gk_para_baseline(id));
        pen = left + width;
        gk_free(id);
    }
    gk_restore();
}
} // namespace

std::shared_ptr<CanvasKitSymbol> CanvasKitSymbol::fromData(const std::string& name, const std::string& svg) {
    auto drawing = SvgDrawing::fromData(svg);
    if (!drawing) return nullptr;
    auto s = std::shared_ptr<CanvasKitSymbol>(new CanvasKitSymbol());
    s->name_ = name;
    s->drawing_ = std::make_shared<const SvgDrawing>(std::move(*drawing));
    return s;
}

CanvasKitSymbol::~CanvasKitSymbol() {
    if (picture_) gk_free(picture_);
}

Rect CanvasKitSymbol::bounds() const {
    return drawing_->bounds();
}

std::optional<Rect> CanvasKitSymbol::part(const std::string& id) const {
    return drawing_->part(id);
}

void CanvasKitSymbol::record() const {
    const Rect b = drawing_->bounds();
    gk_record_begin(b.x, b.y, b.w, b.h);
    for (const SvgItem& item : drawing_->items())
        std::visit(
            [](const auto& i) {
                if constexpr (std::is_same_v<std::decay_t<decltype(i)>, SvgPathItem>)
                    drawPath(i);
                else
                    drawText(i);
            },
            item);
    picture_ = gk_record_end();
}

void CanvasKitSymbol::paint() const {
    if (!picture_) record();
    if (picture_) gk_picture_draw(picture_);
}

} // namespace platform
