#pragma once

#include "com/Outils/ViewBtnBase.h"
#include "com/Project/Views/Header.h"
#include "com/Project/Views/PopupPsp.h"
#include "com/Project/Views/Screen.h"
#include "lib/ui/scroll/mobile/ScrollController.h"

#include <memory>
#include <vector>

// The first screen: the header with the app's title, one large button per theme in a grid of
// one or two columns that scrolls when it is too tall, and a band at the bottom with the maker's
// logo and the about button. The about popup opens by itself on the first showing in a run.
class Menu : public Screen {
  public:
    std::string className() const override { return "Menu"; }
    void Resize() override;
    void destructeur() override;
    void LockScroll();
    void UnLockScroll();

    bool popupOpen() const { return McPopupPsp != nullptr; }
    // The back and escape keys close the about popup where it is open; false when there is none.
    bool CloseOnBack();
    ScrollController* scrollController() const { return McScrollBar.get(); }

  protected:
    void onAddedToStage() override;

  private:
    void OpenPopup();
    void ClosePopup();
    void ChooseTheme(int index);
    void onScrollMove();
    void onScrollStop();

    std::shared_ptr<Header> McHeader;
    double Marge = 50;
    std::shared_ptr<platform::Node> McFooter;
    std::shared_ptr<platform::Artwork> McLogo;
    std::shared_ptr<platform::Artwork> McPsp;
    std::shared_ptr<PopupPsp> McPopupPsp;
    std::unique_ptr<ScrollController> McScrollBar;
    bool ScrollIsActive = false;
    std::shared_ptr<platform::Node> Mc;
    std::vector<std::shared_ptr<ViewBtnBase>> TabBt;
    std::shared_ptr<platform::Node> McAllboutons;
};
