#pragma once

#include "com/Project/Outils/PressBinding.h"
#include "platform/scene/Node.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <cstdint>
#include <memory>
#include <string>

// A radio mark followed by a text, which the learner presses to select or deselect. It knows
// whether it is the right answer; keeping one button of a question selected is its owner's work,
// done when the button signals a change (the standard change event, after each press).
class ViewBtRadio : public platform::Node {
  public:
    ViewBtRadio(const std::string& text, const platform::TextFormat& format, bool isGood = true,
                int idGroup = 0);
    std::string className() const override { return "ViewBtRadio"; }

    void Active() { _press.Active(); }
    void UnActive() { _press.UnActive(); }
    bool active() const { return _press.active(); }

    bool selected() const { return _isSelected; }
    // Redraws the mark; signals nothing.
    void selected(bool on);
    bool isGood() const { return _isGood; }
    int idGroup() const { return _idGroup; }
    // The text, the mark's outline and its dot in the colour.
    void SetColor(std::uint32_t rgb);
    // Wraps the text so that the whole button fits in the width, the mark at its mid-height.
    void Resize(double width);

    std::shared_ptr<platform::TextField> text() const { return _tf; }

  private:
    void DrawMark();

    bool _isGood;
    bool _isSelected = false;
    platform::TextFormat _textFormat;
    std::shared_ptr<platform::TextField> _tf;
    int _idGroup;
    std::shared_ptr<platform::Node> SprRadio = std::make_shared<platform::Node>();
    std::shared_ptr<platform::Node> fd = std::make_shared<platform::Node>();
    PressBinding _press{*this};
};
