#include "com/Project/Views/ClassActivite/ConsigneBlock.h"

#include "com/Outils/FontManager.h"
#include "platform/scene/Events.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::uint32_t kConsigneColour = 0x47728C;
constexpr double kFontSize = 28;
} // namespace

ConsigneBlock::ConsigneBlock(const std::string& text, std::string more, std::string less)
    : _more(std::move(more)), _less(std::move(less)) {
    Draw();
    platform::TextFormat f{FontManager::SegoeUI, kFontSize, kConsigneColour};
    _field = FontManager::getInstance().getTextFieldTF(text, 1000, -1, &f);
    _field->setName("consigne");
    _field->setX(kTextX);
    addChild(_field);
}

void ConsigneBlock::Fit(double room) {
    _room = room;
    _field->setScrollWindow(std::nullopt);
    const int lines = _field->numLines();
    const double full = _field->height();
    const double gutter = platform::TextField::kGutter;
    const double lineHeight = lines > 0 ? (full - 2 * gutter) / lines : full;
    // Only an instruction that needs folding gets the toggle; one that fits stays as it was
    // written, and so does one that the room could show but for a line or two.
    const double toggleHeight = lineHeight + 2 * gutter;
    const int shown = lineHeight > 0
                          ? static_cast<int>(std::floor((room - toggleHeight - 2 * gutter) / lineHeight))
                          : lines;
    const int keep = std::max(kMinLines, shown);
    _foldable = room > 0 && full > room && lines > keep;
    // Folded unless the learner asked for the whole text; that choice holds for the question.
    if (_foldable && !_unfolded)
        _field->setScrollWindow(platform::Rect{0, 0, _field->width(), gutter + keep * lineHeight});
    ShowToggle(_foldable);
    if (_toggle) _toggle->setPosition(kTextX, _field->y() + _field->height());
    Draw();
}

void ConsigneBlock::Draw() {
    graphics().clear();
    // A block that folds takes a tap anywhere on it, its texts included.
    if (_toggle) {
        graphics().beginFill(0xFFFFFF, 0.01);
        graphics().drawRect(0, 0, kTextX + _field->width(), _toggle->y() + _toggle->height());
        graphics().endFill();
    }
    graphics().beginFill(0xDF91ED);
    graphics().drawRect(5, 12, 19, 19);
    graphics().endFill();
}

void ConsigneBlock::ShowToggle(bool show) {
    if (!show) {
        if (_toggle) removeChild(_toggle.get());
        _toggle.reset();
        setButtonMode(false);
        _down.reset();
        _move.reset();
        _up.reset();
        _cancel.reset();
        return;
    }
    const std::string& text = _unfolded ? _less : _more;
    platform::TextFormat f{FontManager::SegoeUI, kFontSize, kConsigneColour};
    f.bold = true;
    if (!_toggle) {
        _toggle = FontManager::getInstance().getTextFieldTF("<u>" + text + "</u>", -1, -1, &f);
        _toggle->setName("suite");
        addChild(_toggle);
    } else {
        _toggle->setHtmlText("<u>" + text + "</u>");
    }
    Listen();
}

void ConsigneBlock::SetActive(bool on) {
    _active = on;
    _pressed = false;
    Listen();
    if (!on) setButtonMode(false);
}

void ConsigneBlock::Listen() {
    const bool wanted = _active && _toggle;
    setButtonMode(wanted);
    if (!wanted) {
        _down.reset();
        _move.reset();
        _up.reset();
        _cancel.reset();
        return;
    }
    if (_down.active()) return;
    // A tap, not a scroll: the press and the lift within the slop of each other.
    _down = listen(platform::events::MOUSE_DOWN, [this](platform::Event& e) {
        _pressed = true;
        _travel.Start({e.stageX, e.stageY});
    });
    _move = listen(platform::events::MOUSE_MOVE, [this](platform::Event& e) {
        if (_pressed) _travel.Move({e.stageX, e.stageY});
    });
    _up = listen(platform::events::MOUSE_UP, [this](platform::Event& e) {
        if (!_pressed) return;
        _pressed = false;
        if (_travel.Tap({e.stageX, e.stageY}, TapGesture::kTapSlop * scaleX())) Toggle();
    });
    _cancel = listen(platform::events::POINTER_CANCEL, [this](platform::Event&) { _pressed = false; });
}

void ConsigneBlock::Toggle() {
    if (!_foldable) return;
    _unfolded = !_unfolded;
    Fit(_room);
    // The owner lays itself out again; this block may be gone once it returns.
    if (onToggle) {
        auto call = onToggle;
        call();
    }
}
