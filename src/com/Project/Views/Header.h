#pragma once

#include "com/Project/Views/HeaderTitle.h"
#include "platform/drawing/Artwork.h"
#include "platform/scene/Node.h"
#include "platform/text/TextField.h"

#include <memory>
#include <string>

// The coloured bar across the top of every screen: a title that shrinks, takes two lines or is
// cut at a word with " ..." when it does not fit (HeaderTitle), and on the rule list and the
// activity screen a home button (one level up) at its left end and a logo panel at its right end,
// hidden when the title would run into it. On a phone held sideways the bar is drawn at the
// bars' compact scale (BarScale).
class Header : public platform::Node {
  public:
    explicit Header(std::string type, std::string param = {});
    std::string className() const override { return "Header"; }

    void Resize();
    void destructeur();

    // The bar's height on the stage, under which the screens place their content.
    double barHeight() const { return 60 * _scale; }
    const std::shared_ptr<platform::TextField>& title() const { return _tfTitle; }
    // How the title took its room at the last layout.
    HeaderTitle::Step titleStep() const { return _titleStep; }
    const std::shared_ptr<platform::Node>& logoPanel() const { return McLogo; }

  protected:
    void onAddedToStage() override;

  private:
    bool hasHomeAndLogo() const { return _Type == "Activite" || _Type == "ssMenu"; }
    // The title as written, before the field's HTML conversion.
    std::string titleSource() const;
    std::string titleHtml(const std::string& text) const;

    std::string _Type;
    std::string _Param;
    double Ratio = 1;
    // The scale of the bar's parts on the current stage: Ratio, or the compact scale.
    double _scale = 1;
    std::shared_ptr<platform::Node> fd;
    std::shared_ptr<platform::Node> McLogo;
    double MargeV = 25;
    double MargeH = 25;
    std::shared_ptr<platform::TextField> _tfTitle;
    std::shared_ptr<platform::Node> _home;
    HeaderTitle::Step _titleStep = HeaderTitle::Step::Whole;
    bool _built = false;
};
