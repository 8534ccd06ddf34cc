/*
 * Makes the popup's text and booklet artwork once, then sizes and places them in Layout, as often
 * as the owner asks. Layout takes the width and the scales as given and works out the height,
 * which Height() then reports; PopupPsp compares that height between two arrangements before
 * keeping one. The booklets' links are transparent children of the artwork, so they move and scale
 * with it.
 */
#include "com/Project/Views/PopupBody.h"

#include "com/Outils/FontManager.h"
#include "com/Outils/LanguesManager.h"
#include "platform/drawing/ArtLibrary.h"
#include "platform/scene/Events.h"
#include "platform/system/Services.h"
#include "platform/system/Trace.h"

#include <algorithm>

namespace {
// In units of the panel's scale: the margins around the text and the booklets, the gap between
// them, and the radius of the body's bottom corners.
constexpr double kPadX = 36, kPadTop = 28, kPadBottom = 18, kGap = 15, kCorner = 16;
constexpr std::uint32_t kTextColor = 0x335A71;
} // namespace

PopupBody::PopupBody() {
    platform::TextFormat body{FontManager::SegoeUI, kTextSize, kTextColor};
    _tfPresentation = FontManager::getInstance().getTextFieldTF(
        LanguesManager::getInstance().getTextById("ID6").value_or(""), kBookletsWidth, -1, &body);
    _tfPresentation->setName("presentation");
    addChild(_tfPresentation);

    McLivres = platform::ArtLibrary::instance().create("EnSavoirPlus");
    // LinkButton looks the part up in McLivres, so the artwork has to exist by now.
    McLivres->addChild(LinkButton("livre1", Settings::URL_LIVRET_1));
    McLivres->addChild(LinkButton("livre2", Settings::URL_LIVRET_2));
    addChild(McLivres);
}

// The url pointer is kept by the listener, not copied, so it must outlive the button, as the
// constants of Settings do. Where the artwork lacks the part, the button is still returned, but
// with no area drawn.
std::shared_ptr<platform::Node> PopupBody::LinkButton(const char* part, const char* url) {
    // A transparent area over the booklet's picture.
    auto button = std::make_shared<platform::Node>();
    button->setName(part);
    if (auto area = McLivres->part(part)) {
        button->graphics().beginFill(0xFFFFFF, 0);
        button->graphics().drawRect(area->x, area->y, area->w, area->h);
    } else {
        platform::Trace::line(std::string("[PopupPsp] the artwork EnSavoirPlus has no part named ") + part);
    }
    button->setButtonMode(true);
    button->addEventListener(platform::events::MOUSE_UP, [this, url](platform::Event&) {
        // Read at each lift, so SetLinksActive takes effect on buttons already made.
        if (_linksActive) platform::Services::instance().openUrl(url);
    });
    return button;
}

void PopupBody::Layout(double width, const Scales& s, bool beside) {
    const double padX = kPadX * s.panel, padTop = kPadTop * s.panel, gap = kGap * s.panel;
    const platform::Rect art = McLivres->symbol() ? McLivres->symbol()->bounds() : platform::Rect{0, 0, 0, 0};
    const double bookletsW = art.w * s.booklets, bookletsH = art.h * s.booklets;
    McLivres->setScale(s.booklets);

    // With width 852, panel scale 1 and booklets 260 wide, the text gets 852 - 72 - 15 - 260 = 505
    // beside them, or 780 above them.
    const double textW = beside ? width - 2 * padX - gap - bookletsW : width - 2 * padX;
    _tfPresentation->setScale(s.text);
    _tfPresentation->setWidth(std::max(0.0, textW));
    _tfPresentation->setPosition(padX, padTop);
    // The height depends on how the text wraps, so it is read only after the scale and the width
    // are set.
    const double textBottom = padTop + _tfPresentation->height();

    double bottom = 0;
    if (beside) {
        // The booklets at the right, level with the text's middle while the text is the taller.
        const double y = padTop + std::max(0.0, (_tfPresentation->height() - bookletsH) / 2);
        // The artwork's origin need not be its top-left corner: with art.x = -10 and a scale of 2,
        // the node moves 20 to the right to bring the drawn edge into place.
        McLivres->setPosition(width - padX - bookletsW - art.x * s.booklets, y - art.y * s.booklets);
        bottom = std::max(textBottom, y + bookletsH);
    } else {
        const double y = textBottom + gap;
        McLivres->setPosition((width - bookletsW) / 2 - art.x * s.booklets, y - art.y * s.booklets);
        bottom = y + bookletsH;
    }
    _height = bottom + kPadBottom * s.panel;

    // White, with rounded bottom corners under the title band's square ones.
    const double r = kCorner * s.panel;
    auto& g = graphics();
    g.clear();
    g.beginFill(0xFFFFFF);
    // The plain rectangle covers the rounded top corners of the shape drawn next and stops r above
    // the bottom, leaving the lower ones round.
    g.drawRect(0, 0, width, std::max(0.0, _height - r));
    g.drawRoundRect(0, 0, width, _height, 2 * r);
    g.endFill();
}
