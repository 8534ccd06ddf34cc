#pragma once

#include "com/Project/Outils/ViewBtRadio.h"
#include "platform/scene/EventDispatcher.h"

#include <memory>
#include <vector>

// The radio buttons of one question: at most one of them selected (pressing the selected one
// leaves none), and the grading of the selection.
class RadioGroup {
  public:
    // Adds a button and keeps the others unselected whenever it changes.
    void Add(const std::shared_ptr<ViewBtRadio>& button);
    const std::vector<std::shared_ptr<ViewBtRadio>>& buttons() const { return _buttons; }
    // Whether the selected button is a right one; a selected wrong one turns wrong red.
    bool Grade();
    void Clear();

  private:
    std::vector<std::shared_ptr<ViewBtRadio>> _buttons;
    std::vector<platform::Subscription> _changes;
};
