#pragma once

#include "com/Project/Views/ClassActivite/TapGesture.h"
#include "platform/EventDispatcher.h"
#include "platform/Node.h"
#include "platform/TextField.h"

#include <functional>
#include <memory>
#include <string>

// The instruction above a question: a small square and the text beside it. An instruction
// taller than the room it is given shows its first lines and, under them, a line the learner taps
// to read the rest ("Lire la suite"); the whole text then shows with a line to fold it again
// ("Réduire"). Folded or not, the question below starts on the screen.
//
//   state    | Fit(room) with the text taller than the room | a tap on the block    | next
//   ---------+---------------------------------------------+-----------------------+--------
//   whole    | folded                                      | (no toggle shown)     | folded
//   folded   | stays folded, to the new room               | unfolds; onToggle()   | unfolded
//   unfolded | stays unfolded                              | folds; onToggle()     | folded
class ConsigneBlock : public platform::Node {
  public:
    // The instruction text's own indent inside the block, in the block's units.
    static constexpr double kTextX = 30;
    // The fewest lines a folded instruction shows.
    static constexpr int kMinLines = 2;

    // text: the HTML instruction; more and less: the texts of the toggle line.
    ConsigneBlock(const std::string& text, std::string more, std::string less);
    std::string className() const override { return "Node"; }

    // The instruction's text field, named "consigne".
    const std::shared_ptr<platform::TextField>& field() const { return _field; }
    // Lays the block out for a room of `room` units of height (its own units; 0 or less for no
    // limit): the text folds when it is taller than that.
    void Fit(double room);
    bool folded() const { return _state == State::Folded; }
    bool foldable() const { return _state != State::Whole; }
    // Whether a tap may fold or unfold it (off while the content scrolls and after the answer).
    void SetActive(bool on);
    // Called after a tap folded or unfolded the block, for the view to lay itself out again.
    std::function<void()> onToggle;
    // Folds or unfolds it as a tap does.
    void Toggle();

  private:
    enum class State { Whole, Folded, Unfolded };
    void ShowToggle(bool show);
    void Draw();
    void Listen();

    std::shared_ptr<platform::TextField> _field;
    std::shared_ptr<platform::TextField> _toggle;
    std::string _more, _less;
    State _state = State::Whole;
    double _room = 0;
    bool _active = true;
    FingerTravel _travel;
    bool _pressed = false;
    platform::Subscription _down, _move, _up, _cancel;
};
