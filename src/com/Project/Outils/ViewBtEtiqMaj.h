#pragma once

#include "com/Project/Outils/PressBinding.h"
#include "platform/scene/Node.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <cstdint>
#include <memory>
#include <string>

// A bare word that a press gives a capital initial and another press puts back in small
// letters. It carries a flag its owner gives (the word must have a capital) and signals the
// standard change event after each press.
class ViewBtEtiqMaj : public platform::Node {
  public:
    ViewBtEtiqMaj(const std::string& text, const platform::TextFormat& format, bool isGood = true,
                  bool selected = false);
    std::string className() const override { return "ViewBtEtiqMaj"; }

    void Active() { _press.Active(); }
    void UnActive() { _press.UnActive(); }
    bool active() const { return _press.active(); }

    bool selected() const { return _isSelected; }
    // True: the first character in upper case, the rest unchanged; false: all in lower case.
    // Either way the text becomes plain text in the label's format.
    void selected(bool on);
    bool isGood() const { return _isGood; }
    // Colours the first character of the current text.
    void SetColor(std::uint32_t rgb);

    std::shared_ptr<platform::TextField> text() const { return _tf; }

  private:
    bool _isGood;
    bool _isSelected = false;
    platform::TextFormat _textFormat;
    std::shared_ptr<platform::TextField> _tf;
    PressBinding _press{*this};
};
