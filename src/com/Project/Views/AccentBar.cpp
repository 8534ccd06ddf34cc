#include "com/Project/Views/AccentBar.h"

#include "com/Outils/FontManager.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"

#include <algorithm>

namespace {
// The letters, then the apostrophe; the shift key comes last.
const char* const kSmall[] = {"\u00E0", "\u00E8", "\u00E9", "\u00EC", "\u00F2", "\u00F9"};
const char* const kCapital[] = {"\u00C0", "\u00C8", "\u00C9", "\u00CC", "\u00D2", "\u00D9"};
constexpr std::size_t kLetters = 6;
constexpr std::size_t kShift = kLetters + 1;
constexpr const char* kCurly = "\u2019";

// In units of the activity's scale.
constexpr double kBarHeight = 84, kKeyHeight = 66, kGap = 9, kTextSize = 40;
// In CSS pixels: the least width of a key, a finger's, and the least gap between two keys.
constexpr double kLeastKeyCssPx = 44, kLeastGapCssPx = 2;
constexpr std::uint32_t kKeyColor = 0xFFFFFF;
} // namespace

AccentBar::AccentBar(double ratio) : _ratio(ratio > 0 ? ratio : 1) {
    setName("accentBar");
    setTouchLayer(true);
    // The bar is a keyboard: typing on it keeps the box focused.
    setKeepsFocus(true);
    _back = std::make_shared<platform::Node>();
    addChild(_back);
    for (std::size_t i = 0; i <= kShift; ++i) {
        Key key;
        key.node = std::make_shared<platform::Node>();
        key.node->setName(i == kShift ? "accentShift" : "accentKey");
        key.node->setButtonMode(true);
        key.node->setMouseChildren(false);
        platform::TextFormat format{FontManager::SegoeUI, kTextSize, ExerciseStyle::kTextColor};
        key.label = FontManager::getInstance().getTextFieldTF(TextOf(i), -1, -1, &format, false);
        key.label->setScale(_ratio);
        key.node->addChild(key.label);
        // A key types when the finger lifts on it, as a phone's keyboard does.
        key.tap = key.node->listen(platform::events::MOUSE_UP, [this, i](platform::Event&) { Press(i); });
        addChild(key.node);
        _keys.push_back(std::move(key));
    }
    Redraw();
}

std::string AccentBar::ApostropheFor(const std::vector<std::string>& answers) {
    bool straight = false, curly = false;
    for (const auto& a : answers) {
        straight = straight || a.find('\'') != std::string::npos;
        curly = curly || a.find(kCurly) != std::string::npos;
    }
    return curly && !straight ? kCurly : "'";
}

void AccentBar::SetApostrophe(const std::string& apostrophe) {
    if (apostrophe == _apostrophe) return;
    _apostrophe = apostrophe;
    Redraw();
}

std::string AccentBar::TextOf(std::size_t index) const {
    if (index < kLetters) return _shifted ? kCapital[index] : kSmall[index];
    if (index == kLetters) return _apostrophe;
    // The shift key shows a drawn arrow, not a character.
    return {};
}

std::vector<std::string> AccentBar::KeyTexts() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < kShift; ++i)
        out.push_back(TextOf(i));
    return out;
}

void AccentBar::Press(std::size_t index) {
    if (index == kShift) {
        _shifted = !_shifted;
        Redraw();
        return;
    }
    if (index > kShift) return;
    const std::string text = TextOf(index);
    // A capital is for one letter, as on a phone.
    if (_shifted && index < kLetters) {
        _shifted = false;
        Redraw();
    }
    // Into the focused box, as typed text: its length limit and its change signal hold.
    if (platform::Stage* s = stage()) s->textInput(text);
}

double AccentBar::Height() const {
    return kBarHeight * _ratio;
}

void AccentBar::Layout(double width) {
    _width = std::max(0.0, width);
    Redraw();
}

double AccentBar::Gap() const {
    const double gap = kGap * _ratio;
    const platform::Stage* s = stage();
    if (!s) return gap;
    // Where the gaps would leave the keys narrower than a finger, they narrow first, down to the
    // least gap; only a bar narrower than that makes the keys narrower too.
    const auto n = static_cast<double>(_keys.size());
    const double roomy = (_width - n * s->cssPx(kLeastKeyCssPx)) / (n + 1);
    return std::clamp(roomy, std::min(gap, s->cssPx(kLeastGapCssPx)), gap);
}

void AccentBar::Redraw() {
    const double h = Height(), gap = Gap(), keyH = kKeyHeight * _ratio;
    _back->graphics().redrawRect(0, 0, _width, h, ExerciseStyle::kTextColor);
    const auto n = static_cast<double>(_keys.size());
    const double keyW = std::max(1.0, (_width - gap * (n + 1)) / n);
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        Key& key = _keys[i];
        const bool on = i == kShift && _shifted;
        auto& g = key.node->graphics();
        g.clear();
        g.beginFill(on ? ExerciseStyle::kCorrectionGreen : kKeyColor);
        g.drawRoundRect(0, 0, keyW, keyH, 14 * _ratio);
        g.endFill();
        key.label->setText(TextOf(i));
        key.label->setTextFormat(ExerciseStyle::Colour(on ? 0xFFFFFF : ExerciseStyle::kTextColor));
        key.label->setPosition((keyW - key.label->width()) / 2, (keyH - key.label->height()) / 2);
        if (i == kShift) {
            // An outlined arrow pointing up: a head over a stem.
            const double cx = keyW / 2, top = keyH * 0.2, u = keyH * 0.3;
            g.lineStyle(3 * _ratio, on ? 0xFFFFFF : ExerciseStyle::kTextColor);
            g.moveTo(cx, top);
            g.lineTo(cx + u, top + u);
            g.lineTo(cx + u * 0.45, top + u);
            g.lineTo(cx + u * 0.45, top + u * 2);
            g.lineTo(cx - u * 0.45, top + u * 2);
            g.lineTo(cx - u * 0.45, top + u);
            g.lineTo(cx - u, top + u);
            g.lineTo(cx, top);
            g.lineStyle();
        }
        // The shift key stands at the left end of the row, the letters and the apostrophe after it.
        const std::size_t slot = i == kShift ? 0 : i + 1;
        key.node->setPosition(gap + static_cast<double>(slot) * (keyW + gap), (h - keyH) / 2);
    }
}
