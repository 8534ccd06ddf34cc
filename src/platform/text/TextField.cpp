#include "platform/text/TextField.h"

#include "platform/scene/Stage.h"
#include "platform/system/Services.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextEngine.h"
#include "platform/text/Unicode.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool isBreak(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\u2028' || c == U'\u2029';
}

// Typed text as it enters the field: a line end of any kind becomes one paragraph break (or
// nothing in a single-line field), and the other control characters, which no keyboard means
// to type into a text, are dropped.
std::u32string cleanTyped(std::u32string_view in, bool multiline) {
    std::u32string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (isBreak(c)) {
            if (c == U'\r' && i + 1 < in.size() && in[i + 1] == U'\n') ++i;
            if (multiline) out.push_back(U'\n');
            continue;
        }
        if (c < 0x20 || c == 0x7F) continue;
        out.push_back(c);
    }
    return out;
}

} // namespace

TextField::TextField() : defaultFormat_(TextFormat::of(CharStyle{}, Align::Left)) {
    // A tap on a field that already has the focus moves the caret; the first tap is handled by
    // onFocus, which the stage calls before it sends the pointer down.
    addEventListener(events::MOUSE_DOWN, [this](Event& e) {
        if (focused_ && type_ == FieldType::Input) placeCaretAt({e.stageX, e.stageY});
    });
}

TextField::~TextField() {
    // A field that goes away with the keyboard open (its stage destroyed under it) closes it.
    if (focused_ && type_ == FieldType::Input) Services::instance().setTextInput(false);
}

TextLayout* TextField::layout() const {
    if (!layout_) {
        layout_ = TextEngine::createLayout();
        if (!layout_) return nullptr;
        RichText content{text_, styles_};
        content.styles.push_back(defaultStyle());
        layout_->setContent(content, align_);
        layout_->setBox(layoutWidth(), wordWrap_);
    }
    return layout_.get();
}

Size TextField::measure(std::string_view text, const TextFormat& format, bool html) {
    TextFormat full = TextFormat::of(CharStyle{}, Align::Left);
    full.merge(format);
    CharStyle base = full.applyTo(CharStyle{});
    RichText content = html ? HtmlText::parse(text, base) : HtmlText::plain(text, base);
    content.styles.push_back(base);
    auto layout = TextEngine::createLayout();
    if (!layout) return {};
    layout->setContent(content, full.align.value_or(Align::Left));
    layout->setBox(-1, false);
    return {layout->textWidth() + 2 * kGutter, layout->textHeight() + 2 * kGutter};
}

// --- content ---

void TextField::setText(std::string_view utf8) {
    RichText r = HtmlText::plain(utf8, defaultStyle());
    text_ = std::move(r.text);
    styles_ = std::move(r.styles);
    align_ = defaultFormat_.align.value_or(Align::Left);
    caret_ = text_.size();
    contentChanged();
}

void TextField::setHtmlText(std::string_view html) {
    RichText r = HtmlText::parse(html, defaultStyle());
    text_ = std::move(r.text);
    styles_ = std::move(r.styles);
    align_ = defaultFormat_.align.value_or(Align::Left);
    caret_ = text_.size();
    contentChanged();
}

std::string TextField::text() const {
    std::u32string shown = text_;
    for (char32_t& c : shown)
        if (isBreak(c)) c = U'\n';
    return Unicode::toUtf8(shown);
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    defaultFormat_.merge(format);
    // The shown characters keep their styles, but the end of the text (the height of an empty
    // field, the line a caret opens) follows the default format.
    contentChanged();
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    const int n = length();
    if (begin < 0 && end < 0) {
        begin = 0;
        end = n;
    } else if (end < 0) {
        end = begin < n ? begin + 1 : n; // the one character at begin, if there is one
    }
    const int b = std::clamp(begin, 0, n);
    const int e = std::clamp(end, b, n);
    for (int i = b; i < e; ++i)
        styles_[static_cast<std::size_t>(i)] = format.applyTo(styles_[static_cast<std::size_t>(i)]);
    if (format.align) align_ = *format.align;
    contentChanged();
}

TextFormat TextField::textFormatAt(int index) const {
    if (index < 0 || index >= length())
        return TextFormat::of(defaultStyle(), defaultFormat_.align.value_or(Align::Left));
    return TextFormat::of(styles_[static_cast<std::size_t>(index)], align_);
}

std::vector<std::tuple<std::size_t, std::size_t, std::uint32_t>> TextField::runs() const {
    std::vector<std::tuple<std::size_t, std::size_t, std::uint32_t>> out;
    for (std::size_t i = 0; i < styles_.size(); ++i) {
        std::uint32_t color = styles_[i].color;
        if (!out.empty() && std::get<2>(out.back()) == color && std::get<1>(out.back()) == i)
            std::get<1>(out.back()) = i + 1;
        else
            out.emplace_back(i, i + 1, color);
    }
    return out;
}

void TextField::contentChanged() {
    caret_ = std::min(caret_, text_.size());
    if (TextLayout* l = layout()) {
        RichText content{text_, styles_};
        content.styles.push_back(defaultStyle());
        l->setContent(content, align_);
    }
    fitToText();
    keepCaretVisible();
    invalidate();
}

// --- box ---

void TextField::setAutoSize(AutoSize mode) {
    if (mode == autoSize_) return;
    autoSize_ = mode;
    boxChanged();
}

void TextField::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    boxChanged();
}

void TextField::setMultiline(bool on) {
    multiline_ = on;
}

void TextField::setWidth(double v) {
    const double sx = std::abs(scaleX());
    boxWidth_ = std::max(0.0, sx > 0 ? v / sx : v);
    boxChanged();
}

void TextField::setHeight(double v) {
    const double sy = std::abs(scaleY());
    boxHeight_ = std::max(0.0, sy > 0 ? v / sy : v);
    invalidate();
}

double TextField::layoutWidth() const {
    // A field that fits its width to unwrapped text lays out without a width; any other field
    // aligns (and, with word wrap, breaks) its lines within the box less the gutters.
    if (!wordWrap_ && autoSize_ != AutoSize::None) return -1;
    return std::max(0.0, boxWidth_ - 2 * kGutter);
}

void TextField::boxChanged() {
    if (TextLayout* l = layout()) l->setBox(layoutWidth(), wordWrap_);
    fitToText();
    keepCaretVisible();
    invalidate();
}

void TextField::fitToText() {
    if (autoSize_ == AutoSize::None) return;
    boxHeight_ = textHeight() + 2 * kGutter;
    if (wordWrap_) return;
    const double newWidth = textWidth() + 2 * kGutter;
    const double shrink = (boxWidth_ - newWidth) * scaleX();
    if (autoSize_ == AutoSize::Center) setX(x() + shrink / 2);
    if (autoSize_ == AutoSize::Right) setX(x() + shrink);
    boxWidth_ = newWidth;
}

double TextField::textWidth() const {
    TextLayout* l = layout();
    return l ? l->textWidth() : 0;
}

double TextField::textHeight() const {
    TextLayout* l = layout();
    return l ? l->textHeight() : 0;
}

int TextField::numLines() const {
    TextLayout* l = layout();
    return l ? l->lineCount() : 1;
}

int TextField::getLineIndexOfChar(int index) const {
    TextLayout* l = layout();
    if (!l || index < 0 || index >= length()) return -1;
    return l->lineOfChar(static_cast<std::size_t>(index));
}

Rect TextField::getCharBoundaries(int index) const {
    TextLayout* l = layout();
    if (!l || index < 0 || index >= length()) return {};
    Rect r = l->charBounds(static_cast<std::size_t>(index));
    Point o = textOrigin();
    r.x += o.x;
    r.y += o.y;
    return r;
}

int TextField::getCharIndexAtPoint(Point p) const {
    TextLayout* l = layout();
    if (!l || text_.empty()) return -1;
    Point o = textOrigin();
    Point q{p.x - o.x, p.y - o.y};
    // The nearest boundary lies on one side or the other of the character under the point.
    std::size_t boundary = l->indexAtPoint(q);
    for (std::size_t i : {boundary, boundary - 1}) {
        if (i >= text_.size()) continue;
        if (l->charBounds(i).contains(q)) return static_cast<int>(i);
    }
    return -1;
}

// --- options ---

void TextField::setBorder(bool on) {
    border_ = on;
    invalidate();
}

void TextField::setBorderColor(std::uint32_t rgb) {
    borderColor_ = rgb;
    invalidate();
}

void TextField::setBackground(bool on) {
    background_ = on;
    invalidate();
}

void TextField::setBackgroundColor(std::uint32_t rgb) {
    backgroundColor_ = rgb;
    invalidate();
}

// --- input ---

void TextField::setType(FieldType t) {
    if (t == type_) return;
    // A field that stops being editable gives the keyboard back.
    if (t != FieldType::Input && focused_ && stage()) stage()->setFocus(nullptr);
    type_ = t;
    keepCaretVisible();
    invalidate();
}

void TextField::setCaretIndex(int index) {
    caret_ = static_cast<std::size_t>(std::clamp(index, 0, length()));
    keepCaretVisible();
    invalidate();
}

void TextField::onFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (type_ == FieldType::Input) Services::instance().setTextInput(focused, inputHints_);
    if (focused) {
        // Focused by a tap, the caret goes where the finger is; focused by the program, at the end.
        Stage* s = stage();
        if (s && s->pointerIsDown())
            placeCaretAt(s->pointerPosition());
        else
            setCaretIndex(length());
    }
    invalidate();
}

void TextField::placeCaretAt(Point stagePoint) {
    Point local = globalToLocal(stagePoint);
    TextLayout* l = layout();
    if (!l || !contentBounds().contains(local)) {
        caret_ = text_.size();
    } else {
        Point o = textOrigin();
        caret_ = std::min(l->indexAtPoint({local.x - o.x, local.y - o.y}), text_.size());
    }
    keepCaretVisible();
    invalidate();
}

void TextField::keepCaretVisible() {
    TextLayout* l = layout();
    if (type_ != FieldType::Input || !l) {
        scrollX_ = 0;
        return;
    }
    // The caret is one unit wide; it must fit inside the box's inner width.
    const double inner = std::max(0.0, boxWidth_ - 2 * kGutter);
    const double caretX = l->caretRect(caret_).x;
    if (caretX - scrollX_ > inner - 1) scrollX_ = caretX - inner + 1;
    if (caretX - scrollX_ < 0) scrollX_ = caretX;
    const double maxScroll = std::max(0.0, l->textWidth() + 1 - inner);
    scrollX_ = std::clamp(scrollX_, 0.0, maxScroll);
}

bool TextField::onKey(Key key) {
    if (type_ != FieldType::Input) return false;
    switch (key) {
    case Key::Backspace:
        if (caret_ > 0) edit(caret_ - 1, caret_, {});
        return true;
    case Key::Delete:
        if (caret_ < text_.size()) edit(caret_, caret_ + 1, {});
        return true;
    case Key::Left:
        if (caret_ > 0) setCaretIndex(static_cast<int>(caret_) - 1);
        return true;
    case Key::Right:
        if (caret_ < text_.size()) setCaretIndex(static_cast<int>(caret_) + 1);
        return true;
    case Key::LineStart:
        setCaretIndex(0);
        return true;
    case Key::LineEnd:
        setCaretIndex(static_cast<int>(text_.size()));
        return true;
    case Key::Enter:
        // In a one-line field the enter key belongs to the app (it validates an answer).
        if (!multiline_) return false;
        onTextInput("\n");
        return true;
    default:
        // The phone's keys and the rest belong to the app.
        return false;
    }
}

void TextField::onTextInput(const std::string& utf8) {
    if (type_ != FieldType::Input) return;
    std::u32string typed = cleanTyped(Unicode::toU32(utf8), multiline_);
    if (maxChars_ > 0) {
        const std::size_t limit = static_cast<std::size_t>(maxChars_);
        const std::size_t room = text_.size() < limit ? limit - text_.size() : 0;
        if (typed.size() > room) typed.resize(room);
    }
    edit(caret_, caret_, typed);
}

bool TextField::edit(std::size_t begin, std::size_t end, std::u32string_view inserted) {
    if (begin == end && inserted.empty()) return false;
    const auto b = static_cast<std::ptrdiff_t>(begin);
    const auto e = static_cast<std::ptrdiff_t>(end);
    text_.replace(begin, end - begin, inserted);
    styles_.erase(styles_.begin() + b, styles_.begin() + e);
    styles_.insert(styles_.begin() + b, inserted.size(), defaultStyle());
    caret_ = begin + inserted.size();
    contentChanged();
    notifyChange();
    return true;
}

void TextField::notifyChange() {
    // A listener may remove the field from the tree; it stays alive until the dispatch is over.
    std::shared_ptr<Node> keep = weak_from_this().lock();
    Event e(events::CHANGE);
    e.target = this;
    e.currentTarget = this;
    dispatchEvent(e);
}

// --- drawing ---

void TextField::drawContent(Canvas& canvas) const {
    const Rect box = contentBounds();
    if (background_) {
        Shape fill;
        fill.rect = box;
        fill.fill = Fill{backgroundColor_, 1};
        canvas.drawShape(fill);
    }
    if (const TextLayout* l = layout()) {
        // An input field shows only what lies in its box, scrolled to the caret; a display field
        // is fitted to its text, and a descender is never cut by a box set a little too low.
        const bool clip = type_ == FieldType::Input;
        if (clip) {
            canvas.save();
            canvas.clipRect(box);
        }
        const Point o = textOrigin();
        canvas.drawText(*l, o);
        if (focused_ && type_ == FieldType::Input) {
            const Rect c = l->caretRect(caret_);
            Shape caret;
            caret.rect = {o.x + c.x, o.y + c.y, 1, c.h};
            caret.fill = Fill{defaultStyle().color, 1};
            canvas.drawShape(caret);
        }
        if (clip) canvas.restore();
    }
    if (border_ && box.w >= 1 && box.h >= 1) {
        // A 1-unit line just inside the box, centred on the half unit so it covers whole pixels.
        Shape frame;
        frame.rect = {0.5, 0.5, box.w - 1, box.h - 1};
        frame.stroke = Stroke{1, borderColor_, 1};
        canvas.drawShape(frame);
    }
}

} // namespace platform
