#pragma once

#include "com/Project/Outils/ToggleLabel.h"
#include "platform/text/TextFormat.h"

#include <cstdint>
#include <memory>
#include <string>

// A word the learner strikes out with a press, and brings back with another: in a bordered box
// (a choice among others) or on a plain white background (a word of a sentence). It carries a
// flag its owner gives and reads back when it grades.
//
// A short word ("a", "è") must stay readable when struck and still look struck: the line is
// thinner than the letters' strokes and reaches a little past both ends of the word, and the
// label keeps room on each side of it, inside its own box, so that the line never runs into the
// words beside it however closely a sentence packs them.
class ViewBtEtiqBarre : public ToggleLabel {
  public:
    static constexpr const char* EVENT_PRESS = "EVENT_PRESS";

    ViewBtEtiqBarre(const std::string& text, const platform::TextFormat& format, bool isGood = true,
                    bool selected = false, bool showBorder = true);
    std::string className() const override { return "ViewBtEtiqBarre"; }

    // The text and the strike line in the colour; the line keeps its visibility.
    void SetColor(std::uint32_t rgb) override;

    std::shared_ptr<platform::Node> line() const { return _spLine; }
    // The label's own box in its units, as its background draws it: the word with its room on
    // each side, or the bordered box. The strike line stays inside it; a sentence lays the
    // label out by it.
    platform::Rect box() const;

    // The strike line's thickness, and how far its ends reach past each end of the word's field
    // (the round ends add half the thickness).
    static constexpr double kLineThickness = 1.5;
    static constexpr double kLineReach = 1;
    // The room a label without a border keeps on each side of its word.
    static constexpr double kSideRoom = 4;
    // The bordered box's margin around the word.
    static constexpr double kBorderMargin = 5;

  private:
    // The strike line shows while the word is struck.
    void ShowSelected() override;
    void drawFd();
    void DrawLine();

    bool _ShowBorder;
    std::shared_ptr<platform::Node> _spLine = std::make_shared<platform::Node>();
};
