#include "com/Project/Views/PopupPsp.h"

#include "com/App.h"
#include "com/Outils/FontManager.h"
#include "com/Outils/LanguesManager.h"
#include "com/Outils/ReadableText.h"
#include "platform/drawing/ArtLibrary.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"

#include <algorithm>

namespace {
// In units of the interface scale: the title band's height.
constexpr double kBandH = 60;
// The booklets' margins within the body, in units of the panel's scale.
constexpr double kBookletsPad = 36;
} // namespace

PopupPsp::~PopupPsp() {
    DetachScroll();
}

void PopupPsp::onAddedToStage() {
    if (_built) return;
    _built = true;
    setTouchLayer(true);
    Ratio = App::getInstance() ? App::getInstance()->RatioBar : 1;
    MargeH = MargeV = 25 * Ratio;

    Mc = std::make_shared<platform::Node>();
    McHeader = std::make_shared<platform::Node>();
    platform::TextFormat format;
    format.font = FontManager::LatoRegular;
    format.size = 26;
    format.italic = true;
    format.color = 0xFFFFFF;
    _tfTitle = FontManager::getInstance().getTextFieldTF(
        LanguesManager::getInstance().getTextById("ID7").value_or(""), -1, -1, &format);
    _tfTitle->setScale(Ratio);
    _tfTitle->setX(35 * Ratio);
    _tfTitle->setY((kBandH * Ratio - _tfTitle->height()) / 2);
    McHeader->addChild(_tfTitle);
    Mc->addChild(McHeader);

    McClose = platform::ArtLibrary::instance().create("btnClosePsp");
    McClose->setScale(Ratio);
    McClose->setButtonMode(true);
    McClose->addEventListener(platform::events::MOUSE_UP,
                              [this](platform::Event&) { dispatchEvent(EVENT_CLOSE); });

    McContent = std::make_shared<PopupBody>();
    // The body first: scrolled, it passes under the band and its close button.
    Mc->addChildAt(McContent, 0);
    Mc->addChild(McClose);
    addChild(Mc);
    Resize();
}

void PopupPsp::onRemovedFromStage() {
    DetachScroll();
}

void PopupPsp::DetachScroll() {
    if (!McScrollBar) return;
    McScrollBar->removeScrollControll();
    McScrollBar.reset();
    if (McContent) McContent->SetLinksActive(true);
}

PopupBody::Scales PopupPsp::BodyScales(double width, bool beside) const {
    PopupBody::Scales s;
    s.panel = ScalePopup;
    s.text = ReadableText::Scale(ScalePopup, PopupBody::kTextSize, ReadableText::ReadingSize(stage()));
    // The labels of the booklets readable, as long as the booklets keep within the body (beside
    // the text, within half of it).
    const double room = beside ? width / 2 : width;
    const double fits = (room - 2 * kBookletsPad * ScalePopup) / PopupBody::kBookletsWidth;
    const double readable =
        ReadableText::Scale(ScalePopup, PopupBody::kLabelSize, ReadableText::LeastSize(stage()));
    s.booklets = std::min(readable, fits);
    return s;
}

void PopupPsp::Resize() {
    if (!_built || !stage()) return;
    const double W = stage()->stageWidth(), H = stage()->stageHeight();
    // The dimming belongs to the popup and catches every touch around the panel.
    graphics().redrawRect(0, 0, W, H, 0x000000, 0.5);
    DetachScroll();

    ScalePopup = WidthOrig * Ratio > W - 2 * MargeH ? (W - 2 * MargeH) / WidthOrig : Ratio;
    const double bandH = kBandH * Ratio;
    double width = WidthOrig * ScalePopup;
    const PopupBody::Scales stacked = BodyScales(width, false);
    _beside = false;
    McContent->Layout(width, stacked, false);
    // Too tall for a stage lying down: the booklets beside the text, on a wider panel, when that
    // is lower and leaves the booklets as large.
    if (bandH + McContent->Height() > H && W > H) {
        const double stackedH = McContent->Height();
        const double wide = std::max(width, std::min(W - 2 * MargeH, 2 * WidthOrig * ScalePopup));
        const PopupBody::Scales beside = BodyScales(wide, true);
        McContent->Layout(wide, beside, true);
        if (McContent->Height() < stackedH && beside.booklets >= stacked.booklets) {
            width = wide;
            _beside = true;
        } else {
            McContent->Layout(width, stacked, false);
        }
    }

    McHeader->graphics().redrawRect(0, 0, width, bandH, 0x3D88B9);
    const platform::Rect close = McClose->localBounds();
    McClose->setX(width - McClose->width() - close.x * Ratio);
    McClose->setY(-close.y * Ratio);
    McContent->setPosition(0, bandH);

    const double panelH = bandH + McContent->Height();
    Mc->setX((W - width) / 2);
    Mc->setY(std::max(0.0, (H - panelH) / 2));

    // Taller than the stage: the body scrolls between the band and the stage's bottom.
    if (panelH > H) {
        McScrollBar = std::make_unique<ScrollController>();
        McScrollBar->horizontalScrollingEnabled = false;
        McScrollBar->addScrollControll(McContent, Mc, platform::Rect{0, bandH, width, H - bandH});
        McScrollBar->addEventListener(ScrollController::SCROLL_MOUSE_MOVE,
                                      [this](platform::Event&) { McContent->SetLinksActive(false); });
        McScrollBar->addEventListener(ScrollController::SCROLL_STOP,
                                      [this](platform::Event&) { McContent->SetLinksActive(true); });
    }
}
