#include "platform/native/PangoTextLayout.h"

#include "platform/drawing/RenderCaches.h"

#include "platform/text/TextEngine.h"
#include "platform/text/Unicode.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {

namespace {

constexpr double kPangoScale = PANGO_SCALE;
// Pango keeps sizes in 1/1024 units in an int; a size beyond this would overflow its
// arithmetic, and no text of the app comes near it.
constexpr double kMaxSize = 4096;

// Pango's units are 32-bit: a length beyond about a million pixels is held at that length.
int toPango(double v) {
    constexpr double kLimit = 1e9;
    const double units = v * kPangoScale;
    if (!(units == units)) return 0;
    return static_cast<int>(std::lround(std::clamp(units, -kLimit, kLimit)));
}
double fromPango(int v) {
    return static_cast<double>(v) / kPangoScale;
}

// The context that every layout of the calling thread is made on. It is created again when the
// thread's default font map changes (the font registry installs its own), so that layouts never
// keep drawing with a font map that is no longer the app's. The context keeps its font map alive,
// so comparing the pointers is safe.
class SharedContext {
  public:
    SharedContext() = default;
    SharedContext(const SharedContext&) = delete;
    SharedContext& operator=(const SharedContext&) = delete;
    ~SharedContext() {
        if (context_) g_object_unref(context_);
    }

    PangoContext* get() {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        if (context_ && map == map_) return context_;
        if (context_) g_object_unref(context_);
        map_ = map;
        context_ = pango_font_map_create_context(map);
        // Hinting snaps advances to whole pixels of the layout's own units; drawn at another scale
        // the text would then be wider or narrower than measured. Unhinted metrics and unrounded
        // glyph positions keep the layout the same at every scale.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context_, FALSE);
        return context_;
    }

  private:
    PangoFontMap* map_ = nullptr;
    PangoContext* context_ = nullptr;
};

PangoContext* sharedContext() {
    thread_local SharedContext shared;
    return shared.get();
}

double clampedSize(double size) {
    return std::clamp(size, 1.0, kMaxSize);
}

PangoFontDescription* describe(const CharStyle& s) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, s.font.c_str());
    pango_font_description_set_absolute_size(d, clampedSize(s.size) * kPangoScale);
    pango_font_description_set_weight(d, s.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, s.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// The attributes of a text, each property over the longest ranges where it stays the same, added
// in the order of their start so that the list only ever appends; what the base style (the
// layout's font description) gives takes none. Pango applies its drawing
// attributes (colour, underline) to each run by walking the list from its start, so fewer of
// them keep many style changes from costing time in the square of their number.
PangoAttrList* attributesOf(const std::vector<CharStyle>& styles, const std::vector<int>& offsets,
                            std::size_t n, const CharStyle& base) {
    std::vector<PangoAttribute*> all;
    auto ranges = [&](auto same, auto make) {
        for (std::size_t start = 0; start < n;) {
            std::size_t end = start + 1;
            while (end < n && same(styles[end], styles[start]))
                ++end;
            if (PangoAttribute* a = make(styles[start])) {
                a->start_index = static_cast<guint>(offsets[start]);
                a->end_index = static_cast<guint>(offsets[end]);
                all.push_back(a);
            }
            start = end;
        }
    };
    // What the layout's font description already says (the base style) takes no attribute.
    ranges([](const CharStyle& a, const CharStyle& b) { return a.font == b.font; },
           [&](const CharStyle& s) {
               return s.font == base.font ? nullptr : pango_attr_family_new(s.font.c_str());
           });
    ranges([](const CharStyle& a, const CharStyle& b) { return a.size == b.size; },
           [&](const CharStyle& s) {
               return s.size == base.size ? nullptr
                                          : pango_attr_size_new_absolute(toPango(clampedSize(s.size)));
           });
    ranges([](const CharStyle& a, const CharStyle& b) { return a.bold == b.bold; },
           [&](const CharStyle& s) {
               return s.bold == base.bold
                          ? nullptr
                          : pango_attr_weight_new(s.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
           });
    ranges([](const CharStyle& a, const CharStyle& b) { return a.italic == b.italic; },
           [&](const CharStyle& s) {
               return s.italic == base.italic
                          ? nullptr
                          : pango_attr_style_new(s.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
           });
    // No underline is the layout's own default.
    ranges([](const CharStyle& a, const CharStyle& b) { return a.underline == b.underline; },
           [](const CharStyle& s) {
               return s.underline ? pango_attr_underline_new(PANGO_UNDERLINE_SINGLE) : nullptr;
           });
    ranges([](const CharStyle& a, const CharStyle& b) { return a.color == b.color; },
           [](const CharStyle& s) {
               auto channel = [](std::uint32_t rgb, int shift) {
                   return static_cast<guint16>(((rgb >> shift) & 0xFF) * 257);
               };
               return pango_attr_foreground_new(channel(s.color, 16), channel(s.color, 8),
                                                channel(s.color, 0));
           });
    std::stable_sort(all.begin(), all.end(), [](const PangoAttribute* a, const PangoAttribute* b) {
        return a->start_index < b->start_index;
    });
    PangoAttrList* list = pango_attr_list_new();
    for (PangoAttribute* a : all)
        pango_attr_list_insert(list, a);
    return list;
}

Rect toRect(const PangoRectangle& r) {
    double x = fromPango(r.x), w = fromPango(r.width);
    // Right-to-left characters report a negative width from their leading edge.
    if (w < 0) {
        x += w;
        w = -w;
    }
    return {x, fromPango(r.y), w, fromPango(r.height)};
}

} // namespace

PangoTextLayout::~PangoTextLayout() {
    if (layout_) g_object_unref(layout_);
}

void PangoTextLayout::registerEngine() {
    TextEngine::setFactory(
        []() -> std::unique_ptr<TextLayout> { return std::make_unique<PangoTextLayout>(); });
}

void PangoTextLayout::setContent(const RichText& text, Align align) {
    if (text.text == content_.text && text.styles == content_.styles && align == align_) return;
    content_ = text;
    content_.giveEveryCharacterAStyle();
    align_ = align;
    utf8_.clear();
    offsets_.clear();
    offsets_.reserve(content_.text.size() + 1);
    for (char32_t c : content_.text) {
        offsets_.push_back(static_cast<int>(utf8_.size()));
        // Pango would stop at a NUL; it stands for nothing visible, so it is drawn as a space.
        utf8_ += Unicode::toUtf8(c == 0 ? U' ' : c);
    }
    offsets_.push_back(static_cast<int>(utf8_.size()));
    dirty_ = true;
}

void PangoTextLayout::setBox(double width, bool wrap) {
    if (width == boxWidth_ && wrap == wrap_) return;
    boxWidth_ = width;
    wrap_ = wrap;
    boxDirty_ = true;
}

void PangoTextLayout::ensure() const {
    if (!dirty_ && layout_ && pango_layout_get_context(layout_) == sharedContext()) {
        if (boxDirty_) fitToBox();
        return;
    }
    build();
}

void PangoTextLayout::build() const {
    if (layout_) g_object_unref(layout_);
    layout_ = pango_layout_new(sharedContext());

    const std::size_t n = length();
    const CharStyle endStyle =
        content_.styles.size() > n ? content_.styles[n] : (n > 0 ? content_.styles[n - 1] : CharStyle{});
    PangoFontDescription* base = describe(endStyle);
    pango_layout_set_font_description(layout_, base);
    pango_font_description_free(base);

    pango_layout_set_text(layout_, utf8_.data(), static_cast<int>(utf8_.size()));
    PangoAttrList* attrs = attributesOf(content_.styles, offsets_, n, endStyle);
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);

    switch (align_) {
    case Align::Left:
        pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
        break;
    case Align::Center:
        pango_layout_set_alignment(layout_, PANGO_ALIGN_CENTER);
        break;
    case Align::Right:
        pango_layout_set_alignment(layout_, PANGO_ALIGN_RIGHT);
        break;
    case Align::Justify:
        pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
        pango_layout_set_justify(layout_, TRUE);
        break;
    }
    dirty_ = false;
    fitToBox();
}

void PangoTextLayout::fitToBox() const {
    const bool wraps = wrap_ && boxWidth_ >= 0;
    if (wraps) {
        // Word wrapping never breaks at a no-break space, so the phonetic markers stay with
        // their span.
        pango_layout_set_width(layout_, std::max(1, toPango(boxWidth_)));
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD);
    } else {
        pango_layout_set_width(layout_, -1);
    }

    PangoRectangle logical{};
    pango_layout_get_extents(layout_, nullptr, &logical);
    width_ = fromPango(logical.width);
    height_ = fromPango(logical.height);

    // Without wrapping Pango aligns the lines only against the longest one; a fixed box moves the
    // whole block so that it is aligned within the box. Text wider than the box starts at its left.
    shiftX_ = 0;
    if (!wraps && boxWidth_ >= 0 && width_ < boxWidth_) {
        if (align_ == Align::Center) shiftX_ = (boxWidth_ - width_) / 2;
        if (align_ == Align::Right) shiftX_ = boxWidth_ - width_;
    }
    boxDirty_ = false;
}

int PangoTextLayout::byteOffset(std::size_t index) const {
    return offsets_[std::min(index, length())];
}

std::size_t PangoTextLayout::indexOfByte(int byte) const {
    auto it = std::upper_bound(offsets_.begin(), offsets_.end(), byte);
    // The character whose bytes hold this offset: the last one starting at or before it.
    return it == offsets_.begin() ? 0 : static_cast<std::size_t>(it - offsets_.begin()) - 1;
}

double PangoTextLayout::textWidth() const {
    ensure();
    return width_;
}

double PangoTextLayout::textHeight() const {
    ensure();
    return height_;
}

int PangoTextLayout::lineCount() const {
    ensure();
    return pango_layout_get_line_count(layout_);
}

int PangoTextLayout::lineOfChar(std::size_t index) const {
    if (index > length()) return -1;
    ensure();
    int line = 0, x = 0;
    pango_layout_index_to_line_x(layout_, byteOffset(index), FALSE, &line, &x);
    return line;
}

Rect PangoTextLayout::charBounds(std::size_t index) const {
    if (index >= length()) return {};
    ensure();
    PangoRectangle pos{};
    pango_layout_index_to_pos(layout_, byteOffset(index), &pos);
    Rect r = toRect(pos);
    r.x += shiftX_;
    return r;
}

Rect PangoTextLayout::caretRect(std::size_t index) const {
    ensure();
    PangoRectangle strong{};
    pango_layout_get_cursor_pos(layout_, byteOffset(index), &strong, nullptr);
    return {fromPango(strong.x) + shiftX_, fromPango(strong.y), 0, fromPango(strong.height)};
}

std::size_t PangoTextLayout::indexAtPoint(Point p) const {
    ensure();
    int byte = 0, trailing = 0;
    pango_layout_xy_to_index(layout_, toPango(p.x - shiftX_), toPango(p.y), &byte, &trailing);
    if (byte >= static_cast<int>(utf8_.size())) return length();
    // Right of a line's end Pango answers the leading edge of the line's break (or of the space
    // it wrapped at), so the caret stays at the end of that line.
    std::size_t index = indexOfByte(byte) + static_cast<std::size_t>(trailing);
    return std::min(index, length());
}

void PangoTextLayout::paint(cairo_t* cr, Point origin) const {
    if (!cr) return;
    if (RenderCaches::enabled())
        ensure();
    else
        build();
    cairo_save(cr);
    // Every run carries its own colour; this only covers what Pango draws outside the runs.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, origin.x + shiftX_, origin.y);
    pango_cairo_show_layout(cr, layout_);
    cairo_restore(cr);
}

} // namespace platform
