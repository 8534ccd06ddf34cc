#include "com/Project/Outils/ViewBtEtiqAsso.h"

#include "com/Outils/FontManager.h"
#include "com/Project/Outils/SelectionLook.h"
#include "com/Project/Views/KindPieces/WordSplitter.h"
#include "platform/scene/Events.h"

namespace {
constexpr double kRadius = 10;
// The anchor's size, its outline included.
constexpr double kAnchor = 2 * kRadius + 1;
} // namespace

ViewBtEtiqAsso::ViewBtEtiqAsso(const std::string& text, const platform::TextFormat& format,
                               const std::string& id, const std::string& idRep, bool isProp, bool selected)
    : _isProp(isProp), _isSelected(selected), _id(id), _idRep(idRep), _textFormat(format) {
    _text = text;
    _tf = FontManager::getInstance().getTextFieldTF(text, 1000, -1, &_textFormat, true);
    _tf->setName("texte");
    addChild(_tf);
    sprCercle->setName("ancre");
    sprCercle->graphics().lineStyle(1, 0x000000);
    sprCercle->graphics().beginFill(0xFFFFFF);
    sprCercle->graphics().drawCircle(0, 0, kRadius);
    sprCercle->graphics().endFill();
    addChild(sprCercle);
    _press.On(platform::events::MOUSE_DOWN, [this](platform::Event&) { dispatchEvent(EVENT_PRESS); });
}

platform::Point ViewBtEtiqAsso::GetStartDraw() const {
    return {sprCercle->x() * scaleX(), sprCercle->y() * scaleY()};
}

double ViewBtEtiqAsso::OneLineWidth() const {
    return platform::TextField::measure(_text, _textFormat).w + 4 * MargeH + kAnchor;
}

double ViewBtEtiqAsso::WidestWordWidth() const {
    double widest = 0;
    for (const auto& w : WordSplitter::Split(_text))
        widest = std::max(widest, platform::TextField::measure(w.html, _textFormat).w);
    return widest + 4 * MargeH + kAnchor;
}

void ViewBtEtiqAsso::Resize(double width) {
    // The text wraps between its words only: a word wider than the text's width is drawn
    // smaller, the whole text with it, so that it fits the line.
    const double room = std::max(0.0, width - 4 * MargeH - kAnchor);
    const double widest = WidestWordWidth() - 4 * MargeH - kAnchor;
    _tf->setScale(widest > room && room > 0 ? room / widest : 1);
    _tf->setWidth(room);
    _tf->setY(MargeH);
    const double anchorY = _tf->y() + kAnchor / 2;
    if (_isProp) {
        _tf->setX(MargeH);
        sprCercle->setPosition(_tf->x() + _tf->width() + 2 * MargeH + kAnchor / 2, anchorY);
    } else {
        sprCercle->setPosition(MargeH + kAnchor / 2, anchorY);
        _tf->setX(MargeH + kAnchor + MargeH);
    }
    _box = {0, 0, width, _tf->y() + _tf->height() + MargeH};
    auto& g = graphics();
    g.clear();
    g.lineStyle(2, 0xCCCCCC);
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(_box.x, _box.y, _box.w, _box.h, 5);
    g.endFill();
    if (_chosen) SelectionLook::Set(*this, true, _box, 5, 2);
}

void ViewBtEtiqAsso::chosen(bool on) {
    _chosen = on;
    SelectionLook::Set(*this, on, _box, 5, 2);
}
