#pragma once

#include "platform/scene/Events.h"
#include "platform/scene/FocusRing.h"
#include "platform/scene/Node.h"

#include <memory>

namespace platform {

// The root surface of the display tree. One stage unit is one device pixel. The host feeds it
// the finger, keys, typed text, size changes and activation; it sends pointer events to the node
// under the finger and then to its ancestors, keeping that whole path alive meanwhile.
class Stage : public Node {
  public:
    Stage(double width, double height);
    std::string className() const override { return "Stage"; }

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    void setSize(double width, double height);
    // How many stage pixels make one CSS pixel, the unit in which a finger's reach and a
    // readable text are measured: the browser's device pixel ratio, a high-density display's
    // scale, 1 on an ordinary desktop screen. The host tells; a change lays the screens out
    // again, as a change of size does.
    static constexpr double kMinPixelRatio = 0.5;
    static constexpr double kMaxPixelRatio = 8;
    double pixelRatio() const { return pixelRatio_; }
    void setPixelRatio(double ratio);
    // A length of CSS pixels in stage pixels.
    double cssPx(double css) const { return css * pixelRatio_; }

    // --- input from the host ---
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    // The node that the finger at a stage point works: the topmost node there or, when that is
    // no control and lies in none, the control of its layer whose touch area holds the point
    // (TouchTargets), as if the finger were on it. Nullptr over nothing at all.
    NodePtr pointerTarget(Point p);
    // The wheel turned by steps over (x, y): the node under it and its ancestors hear it.
    void wheel(double x, double y, double steps);
    // Sends an event to the target (the stage when none) and then to each of its ancestors,
    // keeping that whole path alive meanwhile; a listener may stop it on the way.
    void dispatchUp(Event& e, Node* target);
    // Text from the clipboard for the focused field: its first line, typed as if by the learner.
    void paste(const std::string& utf8);
    void keyDown(Key key);
    void textInput(const std::string& utf8);
    void activate();
    void deactivate();
    // One frame tick: tweens, then the frame listeners.
    void enterFrame();

    // Ends the gesture under way, as a phone does when the screen turns: the pressed node and
    // its ancestors get "pointerCancel", a node that follows the pointer stops, and the moves
    // and the lift that follow reach the stage's own listeners only, so that they work no
    // control and change no hover.
    void cancelPointer();

    // --- following the pointer ---
    // From now on the node moves with the pointer, in its parent's coordinates, before each move
    // of the pointer is dispatched: it keeps the offset at which it was grabbed or, with
    // lockCenter, its centre is put under the pointer at once. No bounds.
    void startDrag(const NodePtr& node, bool lockCenter = false);
    void stopDrag();
    NodePtr dragged() const { return dragged_.lock(); }

    // Whether the pointer shows a hand now.
    bool handCursor() const { return handCursor_; }
    // The least size the app's layout needs, which a desktop window keeps; none until the app
    // says.
    void setMinimumSize(Size s) { minimumSize_ = s; }
    Size minimumSize() const { return minimumSize_; }
    // Whether the pointer is over a field that can be typed into (an I-beam on a desktop).
    bool textCursor() const { return textCursor_; }
    bool pointerIsDown() const { return pointerDown_; }
    Point pointerPosition() const { return pointer_; }

    // --- keyboard focus (text input fields) ---
    NodePtr focus() const { return focus_.lock(); }
    // The keyboard's ring through the controls of a screen (Tab, Enter, Space).
    FocusRing& focusRing() { return *ring_; }
    void setFocus(const NodePtr& node);
    // The height, in stage pixels, that the system's on-screen keyboard covers at the bottom of
    // the stage (0 when it is hidden or the system has none); the host tells.
    double keyboardInset() const { return keyboardInset_; }
    void setKeyboardInset(double height);

    // --- redraw bookkeeping ---
    // The whole stage needs drawing again.
    void markDirty() { dirty_ = true; }
    // A rectangle of the stage needs drawing again.
    void addDamage(const Rect& r);
    bool dirty() const { return dirty_ || !damage_.empty(); }
    // What needs drawing since the last call: the whole stage, or a few rectangles.
    std::vector<Rect> takeDamage();
    // Draws the tree (the part within the canvas's clip).
    void renderAll(Canvas& canvas);

    // A move of the picture already on the stage: the pixels of `area` go `dx`, `dy` further.
    struct Shift {
        Rect area;
        int dx = 0;
        int dy = 0;
    };
    // A node that scrolls in place moved its window's origin (see Node::setScrollsInPlace).
    void noteScroll(const Node& node);
    // The shifts to make on the stage's picture before the damage is drawn, in order; what they
    // leave to draw (the strips that come into view, what changed meanwhile) joins the damage.
    // A scroll that cannot be a shift becomes damage of its whole window.
    std::vector<Shift> takeShifts();

    // Called when a node leaves the stage, so that no input is aimed at it any more.
    void forget(const Node* node);

  private:
    void dispatchPointer(const char* type, const NodePtr& target, Point p, Node* related = nullptr);
    // Tells the nodes the finger left and reached, sets the cursors, and returns the node that
    // the pointer event at p goes to.
    NodePtr updateHover(Point p);
    NodePtr focusableOf(const NodePtr& target) const;
    static bool keepsFocus(const Node* target);
    void followPointer();
    // An event of the pointer heard only by the stage's own listeners, at the pointer.
    void dispatchToStageOnly(const char* type);

    double width_;
    double height_;
    double pixelRatio_ = 1;
    Point pointer_;
    bool pointerDown_ = false;
    // The press was cancelled, or its node left the stage: the rest of the gesture goes to the
    // stage alone.
    bool cancelled_ = false;
    bool handCursor_ = false;
    bool textCursor_ = false;
    Size minimumSize_{0, 0};
    double keyboardInset_ = 0;
    bool dirty_ = true;
    std::vector<Rect> damage_;
    struct Scroll {
        const Node* node;
        Rect area;
        // No damage reached the area before the scroll: what reaches it later is drawn at its
        // place after the shift, and its old pixels are found where the shift took them.
        bool clean;
    };
    std::vector<Scroll> scrolls_;
    // Where the nodes painted after `node` that draw something over `area` were last drawn.
    void paintedAbove(const Node& node, const Rect& area, std::vector<Rect>& out) const;
    std::weak_ptr<Node> hovered_;
    std::weak_ptr<Node> pressed_;
    std::weak_ptr<Node> focus_;
    std::unique_ptr<FocusRing> ring_;
    std::weak_ptr<Node> pressedFocusable_;
    std::weak_ptr<Node> dragged_;
    Point dragOffset_;
};

} // namespace platform
