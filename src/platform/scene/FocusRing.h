#pragma once

#include "platform/scene/Node.h"

#include <memory>
#include <vector>

namespace platform {

class Stage;

// The keyboard's way through a screen on a desktop: Tab and Shift+Tab move a visible ring from
// control to control in reading order (what shows a hand, and the fields that can be typed
// into), Enter or Space taps the control in the ring as a finger would, or the screen's default
// button when the ring holds none. The ring shows only while the keyboard is at work: a press of
// the finger or the mouse hides it, and a hidden ring holds nothing that a key could press, so
// that Enter then presses the default button. Tab, Shift+Tab or an arrow shows it again where it
// stood.
class FocusRing {
  public:
    explicit FocusRing(Stage& stage);
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;

    // The next (previous) control after the one in the ring; a field that can be typed into also
    // takes the typing focus.
    void move(bool backwards);
    // Taps the control in the ring, or (Enter) the default button; false when there is neither.
    bool activate(bool orDefault = true);
    // A press of the finger or the mouse: the ring hides, keeping its place. The ring's own tap
    // (activate) leaves it showing.
    void pointerPressed();
    // A hidden ring shows again on the control it held; false when it was showing, or when that
    // control is no longer there to hold.
    bool reveal();
    void setDefaultButton(const NodePtr& node) { default_ = node; }
    NodePtr target() const;
    // Each frame: the ring follows its control and goes when the control is gone.
    void update();

    // The controls of the stage in the order of the display tree (the order the screens lay
    // them out in): those a tap can reach, and those of scrolled content out of its window.
    static std::vector<NodePtr> controls(Stage& stage);

  private:
    // A tap at the control's centre reaches it (it is on the screen, under nothing).
    static bool reachable(Stage& stage, const NodePtr& node);
    // The control lies in scrolled content, outside the window that content shows.
    static bool scrolledOut(const Node& node);
    void draw();
    // The control now in the ring: a field to type into takes the typing focus, anything else
    // gives the keyboard back.
    void hold(const NodePtr& node);

    Stage& stage_;
    std::weak_ptr<Node> target_;
    std::weak_ptr<Node> default_;
    NodePtr ring_;
    Rect drawn_;
    bool shown_ = true;
    bool tapping_ = false;
};

} // namespace platform
