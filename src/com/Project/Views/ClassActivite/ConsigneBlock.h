#pragma once

#include "com/Project/Views/KindPieces/TapGesture.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Node.h"
#include "platform/text/TextField.h"

#include <functional>
#include <memory>
#include <string>

// The instruction above a question: a small square and the text beside it. An instruction
// taller than the room it is given shows its first lines and, under them, a line the learner taps
// to read the rest ("Lire la suite"); the whole text then shows with a line to fold it again
// ("Réduire"). The view gives it a room only when the whole text would push the question's first
// control off the screen.
//
//   Fit(room) with the text taller | unfolded by the learner | shows
//   -------------------------------+-------------------------+-------------------------------
//   no (or no room given)          | either                  | the whole text, no toggle
//   yes                            | no                      | its first lines, "Lire la suite"
//   yes                            | yes                     | the whole text, "Réduire"
// A tap on a block that shows a toggle flips the learner's choice, which holds for the question.
class ConsigneBlock : public platform::Node {
  public:
    // The instruction text's own indent inside the block, in the block's units.
    static constexpr double kTextX = 30;
    // The fewest lines a folded instruction shows.
    static constexpr int kMinLines = 2;

    // text: the HTML instruction; more and less: the texts of the toggle line.
    ConsigneBlock(const std::string& text, std::string more, std::string less);
    std::string className() const override { return "Node"; }

    // Lays the block out for a room of `room` units of height (its own units; 0 or less for no
    // limit): the text folds when it is taller than that.
    void Fit(double room);
    // Whether a tap may fold or unfold it (off while the content scrolls and after the answer).
    void SetActive(bool on);
    // Called after a tap folded or unfolded the block, for the view to lay itself out again.
    std::function<void()> onToggle;
    // Folds or unfolds it as a tap does.
    void Toggle();

  private:
    void ShowToggle(bool show);
    void Draw();
    void Listen();

    std::shared_ptr<platform::TextField> _field;
    std::shared_ptr<platform::TextField> _toggle;
    std::string _more, _less;
    bool _foldable = false;
    bool _unfolded = false;
    double _room = 0;
    bool _active = true;
    FingerTravel _travel;
    bool _pressed = false;
    platform::Subscription _down, _move, _up, _cancel;
};
