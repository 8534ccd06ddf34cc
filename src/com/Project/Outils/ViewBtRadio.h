#pragma once

#include "com/Project/Outils/ToggleLabel.h"
#include "platform/scene/Node.h"
#include "platform/text/TextFormat.h"

#include <cstdint>
#include <memory>
#include <string>

// A radio mark followed by a text, which the learner presses to select or deselect. It knows
// whether it is the right answer; keeping one button of a question selected is its owner's work,
// done when the button signals a change (the standard change event, after each press).
class ViewBtRadio : public ToggleLabel {
  public:
    ViewBtRadio(const std::string& text, const platform::TextFormat& format, bool isGood = true,
                int idGroup = 0);
    std::string className() const override { return "ViewBtRadio"; }

    int idGroup() const { return _idGroup; }
    // The text, the mark's outline and its dot in the colour.
    void SetColor(std::uint32_t rgb) override;
    // Wraps the text so that the whole button fits in the width, the mark at its mid-height.
    void Resize(double width);

  private:
    // The mark is drawn again, with its dot while selected.
    void ShowSelected() override { DrawMark(); }
    void DrawMark();

    int _idGroup;
    std::shared_ptr<platform::Node> SprRadio = std::make_shared<platform::Node>();
    std::shared_ptr<platform::Node> fd = std::make_shared<platform::Node>();
};
