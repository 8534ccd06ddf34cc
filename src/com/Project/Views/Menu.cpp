#include "com/Project/Views/Menu.h"

#include "com/App.h"
#include "com/Project/Manager/ConfigManager.h"
#include "com/Project/Manager/StructureManager.h"
#include "platform/drawing/ArtLibrary.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"

#include <cmath>

void Menu::onAddedToStage() {
    if (!BuildsNow()) return;
    Marge = 50 * Ratio;

    Mc = std::make_shared<platform::Node>();
    Mc->setTouchLayer(true);
    addChild(Mc);
    McHeader = std::make_shared<Header>("Menu");
    addChild(McHeader);

    McAllboutons = std::make_shared<platform::Node>();
    int themes = StructureManager::getInstance().GetNbTheme();
    for (int i = 0; i < themes; ++i) {
        std::string art = "btnCategorie" + std::to_string(i + 1);
        auto bt = std::make_shared<ViewBtnBase>(art, art, art);
        bt->setName(std::to_string(i));
        McAllboutons->addChild(bt);
        bt->Active();
        bt->addEventListener(ViewBtnBase::EVENT_RELEASE, [this, i](platform::Event&) { ChooseTheme(i); });
        bt->setScale(Ratio);
        TabBt.push_back(bt);
    }
    Mc->addChild(McAllboutons);
    // While the list scrolls, the pixels on the screen move and only what comes into view is drawn.
    McAllboutons->setScrollsInPlace(true);
    McAllboutons->setOpaqueBackground(ConfigManager::getInstance().getColor("colorBackground"));

    McFooter = std::make_shared<platform::Node>();
    addChild(McFooter);
    McPsp = platform::ArtLibrary::instance().create("psp");
    McPsp->setScale(Ratio);
    McPsp->setButtonMode(true);
    // Like the theme buttons, the about button ignores the lift that ends a scroll.
    McPsp->addEventListener(platform::events::MOUSE_UP, [this](platform::Event&) {
        if (!ScrollIsActive) OpenPopup();
    });
    McFooter->addChild(McPsp);
    McLogo = platform::ArtLibrary::instance().create("logoTesa");
    McLogo->setScale(Ratio);
    McFooter->addChild(McLogo);

    if (App* app = App::getInstance(); app && app->FirstLauch) {
        OpenPopup();
        app->FirstLauch = false;
    }
    Resize();
}

void Menu::ChooseTheme(int index) {
    if (App* app = App::getInstance()) {
        app->SetCurrentIdTheme(index);
        app->ChangeView("ssMenu");
    }
}

void Menu::Resize() {
    if (!Built() || !stage()) return;
    double W = stage()->stageWidth(), H = stage()->stageHeight();
    DetachScroll(McScrollBar);
    ScrollIsActive = false;
    for (auto& bt : TabBt)
        bt->Active();

    std::uint32_t background = ConfigManager::getInstance().getColor("colorBackground");
    Mc->graphics().redrawRect(0, 0, W, H, background);
    McHeader->Resize();
    double headerH = McHeader->barHeight();
    McAllboutons->setY(headerH);

    double bandH = 60 * Ratio;
    McFooter->graphics().redrawRect(0, 0, W, bandH, background);
    platform::Rect logo = McLogo->getBounds(McFooter.get());
    McLogo->setPosition(McLogo->x() - logo.x + 10 * Ratio, McLogo->y() - logo.y + (bandH - logo.h) / 2);
    platform::Rect psp = McPsp->getBounds(McFooter.get());
    McPsp->setPosition(McPsp->x() - psp.x + W - 10 * Ratio - psp.w, McPsp->y() - psp.y + (bandH - psp.h) / 2);
    McFooter->setY(H - bandH);

    McAllboutons->graphics().clear();
    if (!TabBt.empty()) {
        double w = TabBt[0]->width(), h = TabBt[0]->height();
        int n = static_cast<int>(TabBt.size());
        int columns = 2 * w + Marge + 40 * Ratio < W ? 2 : 1;
        int rows = (n + columns - 1) / columns;
        double gridH = h * rows + (rows - 1) * Marge;
        double gridW = w * columns + (columns - 1) * Marge;
        double top = std::max((H - headerH - bandH - gridH) / 2, 20 * Ratio);
        double left = (W - gridW) / 2;
        for (int i = 0; i < n; ++i) {
            auto& bt = TabBt[static_cast<std::size_t>(i)];
            platform::Rect b = bt->getBounds(McAllboutons.get());
            // Place the button's drawn top-left corner, whatever its artwork's own origin.
            bt->setPosition(bt->x() - b.x + left + (w + Marge) * (i % columns),
                            bt->y() - b.y + top + (i / columns) * (h + Marge));
        }
        double lastBottom = TabBt.back()->getBounds(McAllboutons.get()).bottom();
        McAllboutons->graphics().beginFill(0xFFFFFF, 0.1);
        McAllboutons->graphics().drawRect(0, 0, W, lastBottom + 30);
        McAllboutons->graphics().endFill();

        if (McAllboutons->y() + lastBottom > H - bandH) {
            McScrollBar = AttachScroll(
                McAllboutons, shared_from_this(), platform::Rect{0, headerH, W, H - headerH - bandH},
                [this] { onScrollMove(); }, [this] { onScrollStop(); });
            if (McPopupPsp) LockScroll();
        }
    }
    if (McPopupPsp) McPopupPsp->Resize();
}

void Menu::onScrollMove() {
    if (ScrollIsActive) return;
    ScrollIsActive = true;
    for (auto& bt : TabBt)
        bt->UnActive();
}

void Menu::onScrollStop() {
    ScrollIsActive = false;
    for (auto& bt : TabBt)
        bt->Active();
}

void Menu::LockScroll() {
    if (McScrollBar) McScrollBar->UnActiveScroll();
}

void Menu::UnLockScroll() {
    if (McScrollBar) McScrollBar->ActiveScroll();
}

void Menu::OpenPopup() {
    if (McPopupPsp) return;
    LockScroll();
    McPopupPsp = std::make_shared<PopupPsp>();
    McPopupPsp->addEventListener(PopupPsp::EVENT_CLOSE, [this](platform::Event&) { ClosePopup(); });
    addChild(McPopupPsp);
}

bool Menu::CloseOnBack() {
    if (!popupOpen()) return false;
    ClosePopup();
    return true;
}

void Menu::ClosePopup() {
    if (!McPopupPsp) return;
    auto popup = McPopupPsp;
    McPopupPsp.reset();
    removeChild(popup.get());
    UnLockScroll();
}

void Menu::destructeur() {
    DetachScroll(McScrollBar);
    if (McHeader) McHeader->destructeur();
    if (McPopupPsp) {
        removeChild(McPopupPsp.get());
        McPopupPsp.reset();
    }
    TabBt.clear();
    removeChildren();
    removeAllEventListeners();
}
