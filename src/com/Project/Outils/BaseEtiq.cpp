#include "com/Project/Outils/BaseEtiq.h"

#include "com/Outils/FontManager.h"
#include "com/Project/Outils/SelectionLook.h"
#include "platform/scene/Events.h"

void BaseEtiq::Create(const std::string& text, const platform::TextFormat& format, bool background,
                      bool isGood, bool selected) {
    _format = format;
    _background = background;
    _isGood = isGood;
    _isSelected = selected;
    _tf = FontManager::getInstance().getTextFieldTF(text, -1, -1, &_format);
    _tf->setName("texte");
    addChild(_tf);
    drawFd();
}

void BaseEtiq::Active() {
    if (!_toggleDeclared) {
        _toggleDeclared = true;
        _press.On(platform::events::MOUSE_DOWN, [this](platform::Event&) {
            selected(!_isSelected);
            dispatchEvent(platform::events::CHANGE);
        });
    }
    _press.Active();
}

void BaseEtiq::selected(bool on) {
    _isSelected = on;
    drawFd();
}

void BaseEtiq::UnActive() {
    _press.UnActive();
}

std::string BaseEtiq::GetText() const {
    return _tf ? _tf->text() : std::string();
}

void BaseEtiq::SetText(const std::string& text) {
    _tf->setDefaultTextFormat(_format);
    _tf->setText(text);
    drawFd();
}

void BaseEtiq::SetBackground(bool tile) {
    _background = tile;
    drawFd();
}

void BaseEtiq::SetColor(std::uint32_t rgb) {
    _format.color = rgb;
    _tf->setTextFormat(platform::TextFormat{.color = rgb});
}

void BaseEtiq::drawFd() {
    auto& g = graphics();
    g.clear();
    const double w = _tf->width(), h = _tf->height();
    g.lineStyle(2, 0xCCCCCC, _background ? 1.0 : 0.0);
    g.beginFill(0xFFFFFF);
    const platform::Rect box{0, 0, _background ? w + 10 : w, h + 10};
    g.drawRoundRect(box.x, box.y, box.w, box.h, 5);
    g.endFill();
    _tf->setPosition(_background ? 5 : 0, 5);
    SelectionLook::Set(*this, _isSelected, box, 5, 2);
}
