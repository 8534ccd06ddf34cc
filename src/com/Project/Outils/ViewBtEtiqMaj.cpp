#include "com/Project/Outils/ViewBtEtiqMaj.h"

#include "com/Outils/FontManager.h"
#include "platform/scene/Events.h"
#include "platform/text/Unicode.h"

ViewBtEtiqMaj::ViewBtEtiqMaj(const std::string& text, const platform::TextFormat& format, bool isGood,
                             bool selected)
    : ToggleLabel(format, isGood) {
    _tf = FontManager::getInstance().getTextFieldTF(text, -1, -1, &_textFormat, true);
    _tf->setName("mot");
    // A bare word: the text itself takes the finger for the label.
    _tf->setSelectable(false);
    _tf->setMouseEnabled(true);
    addChild(_tf);
    if (selected) this->selected(true);
    ToggleOnPress(platform::events::CHANGE);
}

void ViewBtEtiqMaj::ShowSelected() {
    const std::u32string t = platform::Unicode::toU32(_tf->text());
    std::string shown;
    if (_isSelected && !t.empty())
        shown = platform::Unicode::toUpper(platform::Unicode::toUtf8(std::u32string_view(t).substr(0, 1))) +
                platform::Unicode::toUtf8(std::u32string_view(t).substr(1));
    else
        shown = platform::Unicode::toLower(_tf->text());
    _tf->setDefaultTextFormat(_textFormat);
    _tf->setText(shown);
}

void ViewBtEtiqMaj::SetColor(std::uint32_t rgb) {
    _tf->setTextFormat(platform::TextFormat{.color = rgb}, 0);
}
