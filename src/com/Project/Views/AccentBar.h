#pragma once

#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Node.h"
#include "platform/text/TextField.h"

#include <memory>
#include <string>
#include <vector>

// The row of keys for what a French keyboard lacks in Italian answers: à è é ì ò ù, the
// apostrophe, and a shift key for the capitals À È É Ì Ò Ù. It stands over the bottom of the
// activity while an answer box has the focus; a key types its character into the focused box as
// the keyboard would (the box's length limit holds), and a tap on the bar leaves the focus where
// it is.
class AccentBar : public platform::Node {
  public:
    explicit AccentBar(double ratio);
    std::string className() const override { return "AccentBar"; }

    // The apostrophe the key types for a box that accepts these answers: the typographic one
    // (’) when only it is used, the straight one (') otherwise.
    static std::string ApostropheFor(const std::vector<std::string>& answers);
    void SetApostrophe(const std::string& apostrophe);

    // Lays the keys out across the width, one row; the bar is then Height() high.
    void Layout(double width);
    double Height() const;

    // The shift key turns the next letter into a capital; a second tap turns it off.
    bool Shifted() const { return _shifted; }
    // What each key types now, in order from the left (the shift key left out).
    std::vector<std::string> KeyTexts() const;

    // A key's action, as a tap on it: the letter or apostrophe at `index` of KeyTexts(), or the
    // shift key for index KeyTexts().size().
    void Press(std::size_t index);

  private:
    struct Key {
        std::shared_ptr<platform::Node> node;
        std::shared_ptr<platform::TextField> label;
        platform::Subscription tap;
    };
    void Redraw();
    // The gap between two keys and at the bar's ends, in stage pixels.
    double Gap() const;
    std::string TextOf(std::size_t index) const;

    double _ratio;
    double _width = 0;
    bool _shifted = false;
    std::string _apostrophe = "'";
    std::shared_ptr<platform::Node> _back;
    std::vector<Key> _keys;
};
