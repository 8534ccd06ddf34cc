#include "platform/web/CanvasKitTextLayout.h"

#include "platform/text/TextEngine.h"
#include "platform/text/Unicode.h"
#include "platform/web/CanvasKitBridge.h"
#include "platform/web/WebFonts.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Text wider than any screen: the width an unwrapped paragraph is first laid out at.
constexpr double kUnlimited = 1e6;
constexpr double kMaxSize = 4096;

bool sameRun(const CharStyle& a, const CharStyle& b) {
    return a.font == b.font && a.size == b.size && a.color == b.color && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline;
}
} // namespace

CanvasKitTextLayout::~CanvasKitTextLayout() {
    if (paragraph_) gk_free(paragraph_);
}

void CanvasKitTextLayout::registerEngine() {
    TextEngine::setFactory(
        []() -> std::unique_ptr<TextLayout> { return std::make_unique<CanvasKitTextLayout>(); });
}

void CanvasKitTextLayout::setContent(const RichText& text, Align align) {
    if (text.text == content_.text && text.styles == content_.styles && align == align_) return;
    content_ = text;
    content_.giveEveryCharacterAStyle();
    align_ = align;
    units_.clear();
    units_.reserve(content_.text.size() + 1);
    int u = 0;
    for (char32_t c : content_.text) {
        units_.push_back(u);
        u += c >= 0x10000 ? 2 : 1;
    }
    units_.push_back(u);
    dirty_ = true;
}

void CanvasKitTextLayout::setBox(double width, bool wrap) {
    if (width == boxWidth_ && wrap == wrap_) return;
    boxWidth_ = width;
    wrap_ = wrap;
    boxDirty_ = true;
}

void CanvasKitTextLayout::ensure() const {
    if (dirty_ || !paragraph_) {
        build();
        return;
    }
    if (boxDirty_) fitToBox();
}

void CanvasKitTextLayout::build() const {
    if (paragraph_) gk_free(paragraph_);
    const std::size_t n = length();
    // The style after the last character, as the desktop's layout takes it for an empty text.
    const CharStyle endStyle =
        content_.styles.size() > n ? content_.styles[n] : (n > 0 ? content_.styles[n - 1] : CharStyle{});
    const WebFonts::Face base = WebFonts::resolve(endStyle.font, endStyle.bold, endStyle.italic);
    gk_para_begin(static_cast<int>(align_), base.family.c_str(), std::clamp(endStyle.size, 1.0, kMaxSize),
                  base.lineHeight, base.bold, base.italic);
    for (std::size_t start = 0; start < n;) {
        std::size_t end = start + 1;
        while (end < n && sameRun(content_.styles[end], content_.styles[start]))
            ++end;
        std::u32string run = content_.text.substr(start, end - start);
        for (char32_t& c : run) {
            // A forced break is a line end to the paragraph; a NUL, which stands for nothing
            // visible, is drawn as a space (both one UTF-16 unit, as before).
            if (c == U'\u2028') c = U'\n';
            if (c == 0) c = U' ';
        }
        const CharStyle& s = content_.styles[start];
        const WebFonts::Face face = WebFonts::resolve(s.font, s.bold, s.italic);
        gk_para_run(Unicode::toUtf8(run).c_str(), face.family.c_str(), std::clamp(s.size, 1.0, kMaxSize),
                    face.lineHeight, s.color, face.bold, face.italic, s.underline);
        start = end;
    }
    paragraph_ = gk_para_end();
    dirty_ = false;
    fitToBox();
}

void CanvasKitTextLayout::fitToBox() const {
    const bool wraps = wrap_ && boxWidth_ >= 0;
    double m[4] = {0, 0, 0, 0};
    if (wraps) {
        gk_para_layout(paragraph_, std::max(1.0, boxWidth_));
        gk_para_metrics(paragraph_, m);
    } else {
        // Unwrapped lines are aligned against the longest one, as the desktop backend does.
        gk_para_layout(paragraph_, kUnlimited);
        gk_para_metrics(paragraph_, m);
        if (align_ != Align::Left) {
            gk_para_layout(paragraph_, std::ceil(m[3]) + 1);
            gk_para_metrics(paragraph_, m);
        }
    }
    // Unwrapped, a line's trailing spaces count in its width, as on the desktop.
    width_ = wraps ? m[0] : m[3];
    height_ = m[1];
    lines_ = static_cast<int>(m[2]);
    shiftX_ = 0;
    if (!wraps && boxWidth_ >= 0 && width_ < boxWidth_) {
        if (align_ == Align::Center) shiftX_ = (boxWidth_ - width_) / 2;
        if (align_ == Align::Right) shiftX_ = boxWidth_ - width_;
    }
    boxDirty_ = false;
}

std::size_t CanvasKitTextLayout::indexOfUnit(int u) const {
    auto it = std::upper_bound(units_.begin(), units_.end(), u);
    return it == units_.begin() ? 0 : static_cast<std::size_t>(it - units_.begin()) - 1;
}

double CanvasKitTextLayout::textWidth() const {
    ensure();
    return width_;
}

double CanvasKitTextLayout::textHeight() const {
    ensure();
    return height_;
}

int CanvasKitTextLayout::lineCount() const {
    ensure();
    return std::max(1, lines_);
}

int CanvasKitTextLayout::lineOfChar(std::size_t index) const {
    if (index > length()) return -1;
    ensure();
    double l[4];
    return std::max(0, gk_para_line_of(paragraph_, unit(index), l));
}

Rect CanvasKitTextLayout::charBounds(std::size_t index) const {
    if (index >= length()) return {};
    ensure();
    double r[4];
    if (gk_para_rect(paragraph_, unit(index), unit(index + 1), r)) return {r[0] + shiftX_, r[1], r[2], r[3]};
    // A line end has no box of its own: a box of no width at the end of its line.
    double l[4];
    gk_para_line_of(paragraph_, unit(index), l);
    return {l[3] + shiftX_, l[1], 0, l[2]};
}

Rect CanvasKitTextLayout::caretRect(std::size_t index) const {
    ensure();
    index = std::min(index, length());
    double l[4];
    const int line = gk_para_line_of(paragraph_, unit(index), l);
    if (line < 0) return {shiftX_, 0, 0, height_};
    double r[4];
    if (index < length() && content_.text[index] != U'\u2028' && content_.text[index] != U'\n' &&
        gk_para_rect(paragraph_, unit(index), unit(index + 1), r))
        return {r[0] + shiftX_, l[1], 0, l[2]};
    // At the end of a line or of the text: after the character before, on the same line.
    if (index > 0 && gk_para_rect(paragraph_, unit(index - 1), unit(index), r)) {
        const char32_t before = content_.text[index - 1];
        if (before != U'\u2028' && before != U'\n') return {r[0] + r[2] + shiftX_, l[1], 0, l[2]};
    }
    return {l[0] + shiftX_, l[1], 0, l[2]};
}

std::size_t CanvasKitTextLayout::indexAtPoint(Point p) const {
    ensure();
    const int u = gk_para_hit(paragraph_, p.x - shiftX_, p.y);
    return std::min(indexOfUnit(u), length());
}

void CanvasKitTextLayout::paint(Point origin) const {
    ensure();
    gk_para_draw(paragraph_, origin.x + shiftX_, origin.y);
}

} // namespace platform
