#include "com/Project/Outils/ViewBtEtiqBarre.h"

#include "com/Outils/FontManager.h"

ViewBtEtiqBarre::ViewBtEtiqBarre(const std::string& text, const platform::TextFormat& format, bool isGood,
                                 bool selected, bool showBorder)
    : ToggleLabel(format, isGood, selected), _ShowBorder(showBorder) {
    _tf = FontManager::getInstance().getTextFieldTF(text, -1, -1, &_textFormat, true);
    _tf->setName("mot");
    _spLine->setName("barre");
    addChild(_tf);
    addChild(_spLine);
    drawFd();
    DrawLine();
    // The strike toggles at the press itself, so that a press that goes on into a scroll keeps it.
    ToggleOnPress(EVENT_PRESS);
}

platform::Rect ViewBtEtiqBarre::box() const {
    if (_ShowBorder)
        return {0, -kBorderMargin, _tf->width() + 2 * kBorderMargin, _tf->height() + 2 * kBorderMargin};
    return {0, 0, _tf->width() + 2 * kSideRoom, _tf->height()};
}

void ViewBtEtiqBarre::drawFd() {
    auto& g = graphics();
    g.clear();
    const platform::Rect b = box();
    if (_ShowBorder) {
        g.lineStyle(2, 0xCCCCCC);
        g.beginFill(0xFFFFFF);
        g.drawRoundRect(b.x, b.y, b.w, b.h, 5);
        g.endFill();
        _tf->setX(kBorderMargin);
    } else {
        g.beginFill(0xFFFFFF);
        g.drawRect(b.x, b.y, b.w, b.h);
        g.endFill();
        _tf->setX(kSideRoom);
    }
    // The line crosses the small letters a little below their middle, where an e has its bar:
    // an e struck out still reads as an e rather than as a filled loop.
    _spLine->setPosition(_tf->x(), 3);
}

void ViewBtEtiqBarre::DrawLine() {
    auto& g = _spLine->graphics();
    g.clear();
    g.lineStyle(kLineThickness, _textFormat.color.value_or(0));
    g.moveTo(-kLineReach, _tf->height() / 2);
    g.lineTo(_tf->width() + kLineReach, _tf->height() / 2);
    _spLine->setVisible(_isSelected);
}

void ViewBtEtiqBarre::ShowSelected() {
    _spLine->setVisible(_isSelected);
}

void ViewBtEtiqBarre::SetColor(std::uint32_t rgb) {
    _textFormat.color = rgb;
    DrawLine();
    _tf->setTextFormat(platform::TextFormat{.color = rgb});
}
