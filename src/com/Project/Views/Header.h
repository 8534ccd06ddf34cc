#pragma once

#include "platform/Artwork.h"
#include "platform/Node.h"
#include "platform/TextField.h"

#include <memory>
#include <string>

// The coloured bar across the top of every screen: a title cut at a word with " ..." when it
// does not fit, and on the rule list and the activity screen a home button (one level up) at its
// left end and a logo panel at its right end, hidden when the title would run into it.
class Header : public platform::Node {
  public:
    explicit Header(std::string type, std::string param = {});
    std::string className() const override { return "Header"; }

    void Resize();
    void destructeur();

    // The bar's height on the stage, under which the screens place their content.
    double barHeight() const { return 60 * Ratio; }
    const std::shared_ptr<platform::TextField>& title() const { return _tfTitle; }
    const std::shared_ptr<platform::Node>& logoPanel() const { return McLogo; }

  protected:
    void onAddedToStage() override;

  private:
    bool hasHomeAndLogo() const { return _Type == "Activite" || _Type == "ssMenu"; }
    std::string titleText() const;
    void cutTitle(double stageWidth);

    std::string _Type;
    std::string _Param;
    double Ratio = 1;
    std::shared_ptr<platform::Node> fd;
    std::shared_ptr<platform::Node> McLogo;
    double MargeV = 25;
    double MargeH = 25;
    std::shared_ptr<platform::TextField> _tfTitle;
    std::shared_ptr<platform::Node> _home;
    bool _built = false;
};
