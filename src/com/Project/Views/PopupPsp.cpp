#include "com/Project/Views/PopupPsp.h"

#include "com/App.h"
#include "com/Outils/FontManager.h"
#include "com/Outils/LanguesManager.h"
#include "platform/ArtLibrary.h"
#include "platform/Events.h"
#include "platform/Services.h"
#include "platform/Stage.h"
#include "platform/Trace.h"

void PopupPsp::onAddedToStage() {
    if (_built) return;
    _built = true;
    setTouchLayer(true);
    Ratio = App::getInstance() ? App::getInstance()->RatioBar : 1;
    MargeH = MargeV = 25 * Ratio;
    auto& texts = LanguesManager::getInstance();

    Mc = std::make_shared<platform::Node>();
    McHeader = std::make_shared<platform::Node>();
    platform::TextFormat format;
    format.font = FontManager::LatoRegular;
    format.size = 26;
    format.italic = true;
    format.color = 0xFFFFFF;
    _tfTitle =
        FontManager::getInstance().getTextFieldTF(texts.getTextById("ID7").value_or(""), -1, -1, &format);
    _tfTitle->setScale(Ratio);
    _tfTitle->setX(35 * Ratio);
    _tfTitle->setY((60 * Ratio - _tfTitle->height()) / 2);
    McHeader->addChild(_tfTitle);
    Mc->addChild(McHeader);

    McClose = platform::ArtLibrary::instance().create("btnClosePsp");
    McClose->setScale(Ratio);
    McClose->setButtonMode(true);
    McClose->addEventListener(platform::events::MOUSE_UP,
                              [this](platform::Event&) { dispatchEvent(EVENT_CLOSE); });
    Mc->addChild(McClose);

    McContent = platform::ArtLibrary::instance().create("EnSavoirPlus");
    if (auto area = McContent->part("presentation")) {
        platform::TextFormat body{FontManager::SegoeUI, 18, 0x335A71};
        auto presentation = FontManager::getInstance().getTextFieldTF(texts.getTextById("ID6").value_or(""),
                                                                      area->w, -1, &body);
        presentation->setName("presentation");
        presentation->setPosition(area->x, area->y);
        McContent->addChild(presentation);
    } else {
        platform::Trace::line("[PopupPsp] the artwork EnSavoirPlus has no part named presentation");
    }
    McContent->addChild(linkButton("livre1", Settings::URL_LIVRET_1));
    McContent->addChild(linkButton("livre2", Settings::URL_LIVRET_2));
    Mc->addChild(McContent);
    addChild(Mc);
    Resize();
}

std::shared_ptr<platform::Node> PopupPsp::linkButton(const char* part, const char* url) {
    // A transparent area over the booklet's picture in the body.
    auto button = std::make_shared<platform::Node>();
    button->setName(part);
    if (auto area = McContent->part(part)) {
        button->graphics().beginFill(0xFFFFFF, 0);
        button->graphics().drawRect(area->x, area->y, area->w, area->h);
    } else {
        platform::Trace::line(std::string("[PopupPsp] the artwork EnSavoirPlus has no part named ") + part);
    }
    button->setButtonMode(true);
    button->addEventListener(platform::events::MOUSE_UP,
                             [url](platform::Event&) { platform::Services::instance().openUrl(url); });
    return button;
}

void PopupPsp::Resize() {
    if (!_built || !stage()) return;
    double W = stage()->stageWidth(), H = stage()->stageHeight();
    // The dimming belongs to the popup and catches every touch around the panel.
    graphics().redrawRect(0, 0, W, H, 0x000000, 0.5);

    ScalePopup = WidthOrig * Ratio > W - 2 * MargeH ? (W - 2 * MargeH) / WidthOrig : Ratio;
    double bandWidth = WidthOrig * ScalePopup;
    McHeader->graphics().redrawRect(0, 0, bandWidth, 60 * Ratio, 0x3D88B9);

    platform::Rect close = McClose->localBounds();
    McClose->setX(bandWidth - McClose->width() - close.x * Ratio);
    McClose->setY(-close.y * Ratio);

    McContent->setScale(ScalePopup);
    McContent->setY(60 * Ratio - McContent->localBounds().y * ScalePopup);

    platform::Rect panel = Mc->localBounds();
    Mc->setX((W - panel.w) / 2 - panel.x);
    double y = (H - panel.h) / 2;
    Mc->setY((y < 0 ? 0 : y) - panel.y);
}
