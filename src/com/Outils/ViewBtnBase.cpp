#include "com/Outils/ViewBtnBase.h"

#include "com/Outils/FontManager.h"
#include "platform/drawing/ArtLibrary.h"
#include "platform/scene/Events.h"

namespace {
platform::TextFormat labelFormat(std::uint32_t color) {
    platform::TextFormat f{FontManager::getInstance().SegoeUIBold, 18, color};
    f.bold = false;
    f.italic = false;
    f.align = platform::Align::Center;
    return f;
}
} // namespace

ViewBtnBase::ViewBtnBase(const std::string& artOff, const std::string& artOn, const std::string& artRoll,
                         std::optional<std::string> label, bool selectable,
                         const platform::TextFormat* formatOff, const platform::TextFormat* formatRoll,
                         const platform::TextFormat* formatOn, double labelTop, bool fitToLabel)
    : _label(std::move(label)), _selectable(selectable) {
    setMouseChildren(false);
    _formatOff = formatOff ? *formatOff : labelFormat(0x000000);
    _formatRoll = formatRoll ? *formatRoll : formatOff ? *formatOff : labelFormat(0x000000);
    _formatOn = formatOn ? *formatOn : formatOff ? *formatOff : labelFormat(0xFFFFFF);

    auto& lib = platform::ArtLibrary::instance();
    _bmpOff = lib.create(artOff);
    _bmpOn = lib.create(artOn);
    _bmpRoll = lib.create(artRoll);
    for (const auto& art : {_bmpOff, _bmpOn, _bmpRoll})
        addChild(art);
    show(State::Normal);

    if (_label) {
        _tfLabel = std::make_shared<platform::TextField>();
        _tfLabel->setSelectable(false);
        _tfLabel->setEmbedFonts(true);
        _tfLabel->setAntiAliasAdvanced(true);
        _tfLabel->setMouseEnabled(false);
        _tfLabel->setDefaultTextFormat(_formatOff);
        _tfLabel->setText(*_label);
        if (!fitToLabel) {
            _tfLabel->setWidth(_bmpOff->width());
            _tfLabel->setHeight(_tfLabel->textHeight() + 5);
            _tfLabel->setX(_bmpOff->getBounds(this).x);
            platform::Rect art = _bmpOff->getBounds(this);
            _tfLabel->setY(labelTop > 0 ? labelTop : art.y + (art.h - _tfLabel->height()) / 2);
        } else {
            _tfLabel->setAutoSize(platform::AutoSize::Left);
            _tfLabel->setHeight(_tfLabel->textHeight() + 5);
            double w = _tfLabel->textWidth() + 5, h = _tfLabel->textHeight() + 5;
            for (const auto& art : {_bmpOff, _bmpOn, _bmpRoll}) {
                art->setWidth(w);
                art->setHeight(h);
            }
        }
        addChild(_tfLabel);
    }
}

void ViewBtnBase::show(State state) {
    _bmpOff->setVisible(state == State::Normal);
    _bmpRoll->setVisible(state == State::Hover);
    _bmpOn->setVisible(state == State::Pressed);
    if (_tfLabel) {
        const auto& f = state == State::Normal ? _formatOff : state == State::Hover ? _formatRoll : _formatOn;
        _tfLabel->setDefaultTextFormat(f);
        _tfLabel->setTextFormat(f);
    }
}

void ViewBtnBase::Active() {
    if (active()) return;
    using namespace platform;
    setButtonMode(true);
    _listeners.push_back(listen(events::MOUSE_OVER, [this](Event&) { onOver(); }));
    _listeners.push_back(listen(events::MOUSE_OUT, [this](Event&) { onOut(); }));
    _listeners.push_back(listen(events::MOUSE_DOWN, [this](Event&) { onDown(); }));
    _listeners.push_back(listen(events::MOUSE_UP, [this](Event&) { onUp(); }));
}

void ViewBtnBase::UnActive() {
    onOut();
    setButtonMode(false);
    _listeners.clear();
}

void ViewBtnBase::onOver() {
    if (_selectable && _selected) return;
    show(State::Hover);
    dispatchEvent(EVENT_ROLL_OVER);
}

void ViewBtnBase::onOut() {
    if (_selected) return;
    show(State::Normal);
    dispatchEvent(EVENT_ROLL_OUT);
}

void ViewBtnBase::onDown() {
    if (!_selectable) {
        show(State::Pressed);
        dispatchEvent(EVENT_PRESS);
    } else if (!_selected) {
        setSelected(true);
    }
}

void ViewBtnBase::onUp() {
    if (_selectable) return;
    show(State::Hover);
    dispatchEvent(EVENT_RELEASE);
}

void ViewBtnBase::setSelected(bool value) {
    if (value == _selected) return;
    _selected = value;
    if (_selected) {
        show(State::Pressed);
        dispatchEvent(EVENT_SELECT);
    } else {
        show(State::Normal);
        dispatchEvent(EVENT_UNSELECT);
    }
}
