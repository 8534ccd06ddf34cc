#include "com/Project/Outils/ViewBtRadio.h"

#include "com/Outils/FontManager.h"
#include "platform/scene/Events.h"

namespace {
constexpr double kRadius = 10;
constexpr double kTextX = 2 * kRadius + 15;
} // namespace

ViewBtRadio::ViewBtRadio(const std::string& text, const platform::TextFormat& format, bool isGood,
                         int idGroup)
    : ToggleLabel(format, isGood), _idGroup(idGroup) {
    _tf = FontManager::getInstance().getTextFieldTF(text, -1, -1, &_textFormat);
    _tf->setName("texte");
    fd->setName("fond");
    SprRadio->setName("radio");
    addChild(fd);
    addChild(SprRadio);
    addChild(_tf);
    DrawMark();
    ToggleOnPress(platform::events::CHANGE);
}

void ViewBtRadio::DrawMark() {
    const std::uint32_t rgb = _textFormat.color.value_or(0);
    auto& g = SprRadio->graphics();
    g.clear();
    g.lineStyle(2, rgb);
    g.drawCircle(0, 0, kRadius);
    if (_isSelected) {
        g.lineStyle();
        g.beginFill(rgb);
        g.drawCircle(0, 0, 4);
        g.endFill();
    }
    _tf->setX(kTextX);
    SprRadio->setPosition(kRadius, _tf->height() / 2);
    fd->graphics().redrawRect(0, 0, _tf->x() + _tf->width(), _tf->height(), 0xFFFFFF, 0.1);
}

void ViewBtRadio::SetColor(std::uint32_t rgb) {
    _textFormat.color = rgb;
    DrawMark();
    _tf->setTextFormat(platform::TextFormat{.color = rgb});
}

void ViewBtRadio::Resize(double width) {
    _tf->setWordWrap(true);
    _tf->setWidth(std::max(0.0, width - kTextX));
    DrawMark();
}
