#pragma once

#include "com/Project/Outils/ToggleLabel.h"
#include "platform/text/TextFormat.h"

#include <cstdint>
#include <string>

// A bare word that a press gives a capital initial and another press puts back in small
// letters. It carries a flag its owner gives (the word must have a capital) and signals the
// standard change event after each press.
class ViewBtEtiqMaj : public ToggleLabel {
  public:
    ViewBtEtiqMaj(const std::string& text, const platform::TextFormat& format, bool isGood = true,
                  bool selected = false);
    std::string className() const override { return "ViewBtEtiqMaj"; }

    // Colours the first character of the current text.
    void SetColor(std::uint32_t rgb) override;

  private:
    // Selected: the first character in upper case, the rest unchanged; otherwise all in lower
    // case. Either way the text becomes plain text in the label's format.
    void ShowSelected() override;
};
