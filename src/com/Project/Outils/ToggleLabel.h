#pragma once

#include "com/Project/Outils/PressBinding.h"
#include "platform/scene/Node.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <cstdint>
#include <memory>
#include <vector>

// What the controls a learner presses on and off share (a radio button, a struck word, a
// capitalised word): a text, a state the press toggles, and a flag the owner gives and reads back
// when it grades (whether the control is one of the right answers). A control shows its state in
// its own way (ShowSelected) and says how it is coloured at the correction (SetColor).
class ToggleLabel : public platform::Node {
  public:
    void Active() { _press.Active(); }
    void UnActive() { _press.UnActive(); }
    bool active() const { return _press.active(); }

    bool selected() const { return _isSelected; }
    // Sets the state and shows it; signals nothing.
    void selected(bool on);
    bool isGood() const { return _isGood; }
    virtual void SetColor(std::uint32_t rgb) = 0;

    std::shared_ptr<platform::TextField> text() const { return _tf; }

    // Selects the controls flagged right and leaves the others as they are: the right answer
    // of a kind whose controls are selected where the flag says.
    template <class L> static void SelectRight(const std::vector<std::shared_ptr<L>>& controls) {
        for (const auto& c : controls)
            if (c->isGood()) c->selected(true);
    }

  protected:
    ToggleLabel(const platform::TextFormat& format, bool isGood, bool selected = false)
        : _isGood(isGood), _isSelected(selected), _textFormat(format) {}
    // Each press, while the control is switched on, toggles the state and then signals the event.
    void ToggleOnPress(const char* event);
    // Shows the state the control now has.
    virtual void ShowSelected() = 0;

    bool _isGood;
    bool _isSelected;
    platform::TextFormat _textFormat;
    std::shared_ptr<platform::TextField> _tf;
    PressBinding _press{*this};
};
