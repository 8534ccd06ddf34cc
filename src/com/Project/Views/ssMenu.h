#pragma once

#include "com/Project/Views/Header.h"
#include "com/Project/Views/Screen.h"
#include "lib/ui/scroll/mobile/ScrollController.h"

#include <memory>
#include <pugixml.hpp>
#include <vector>

// The rules of the current theme, one row each with its title in the theme's colour and its
// score string in a box of the theme's light colour, in as many columns as fit; the list scrolls
// when it is taller than the stage. Rebuilt at every showing, so the scores are always current.
class ssMenu : public Screen {
  public:
    std::string className() const override { return "ssMenu"; }
    void Resize() override;
    void destructeur() override;
    ScrollController* scrollController() const { return McScrollBar.get(); }

  protected:
    void onAddedToStage() override;

  private:
    std::shared_ptr<platform::Node> makeRow(int index, const pugi::xml_node& rule, const std::string& score,
                                            std::uint32_t color, std::uint32_t light);
    void setRowsActive(bool on);
    void OpenRule(int index);

    std::shared_ptr<Header> McHeader;
    std::vector<pugi::xml_node> infoRegles;
    double MargeH = 25;
    double MargeV = 25;
    std::unique_ptr<ScrollController> McScrollBar;
    bool ScrollIsActive = false;
    std::shared_ptr<platform::Node> Mc;
    std::vector<std::shared_ptr<platform::Node>> TabBt;
    std::vector<platform::Subscription> _rowListeners;
    std::shared_ptr<platform::Node> McAllboutons;
};
