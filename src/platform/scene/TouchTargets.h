#pragma once

#include "platform/scene/Geom.h"
#include "platform/scene/Node.h"

#include <cstddef>
#include <vector>

namespace platform {

class Stage;

// The areas a finger can work the stage's controls in. A control's touch area is what shows of
// it grown about its centre to at least a finger's width (kReachCss CSS pixels a side), cut back
// wherever that growth meets another control's: at the middle of the room between what shows of
// the two, across the direction in which they stand apart, so that the nearer control wins and
// no two areas overlap. Controls that overlap as they show are not cut against each other: where
// both reach, the one on top wins, as it does under the finger. Nothing is drawn bigger.
//
// The geometry works on plain boxes too, for the places of an exercise that are no controls of
// their own (a drop area, a word of a sentence), which a kind finds by its own boxes.
class TouchTargets {
  public:
    // The side a touch area grows to where the layout leaves room, in CSS pixels.
    static constexpr double kReachCss = 44;
    // The least side a touch area must have wherever the control itself is that big.
    static constexpr double kLeastCss = 24;

    struct Control {
        NodePtr node;
        // Its stage bounds within the scroll windows of its ancestors and within the stage; empty
        // when none of it shows.
        Rect visible;
        // Where a finger reaches it; empty when none of it shows.
        Rect touch;
        // The node flagged as a touch layer that it belongs to, or the stage.
        const Node* layer = nullptr;
    };

    // Every visible control of the stage in the order of the display tree (the order in which
    // they are painted, the last on top), those scrolled out of their window included, with the
    // box that shows of each; the touch boxes are left empty.
    static std::vector<Control> controls(Stage& stage);
    // The same with every touch box.
    static std::vector<Control> list(Stage& stage);
    // The control of the layer whose touch box holds the stage point, the topmost where two do;
    // nullptr when none does.
    static NodePtr at(Stage& stage, Point p, const Node* layer);
    // The layer a node belongs to: its nearest ancestor flagged as one, itself included, or the
    // stage (also for no node at all).
    static const Node* layerOf(const Node* node, const Stage& stage);
    // The side of a touch area in the stage pixels of the node's stage; 0 off the stage, where
    // boxes keep to what they show.
    static double reachOf(const Node& node);

    // --- the geometry, on stage boxes ---
    // The box grown about its centre to at least side × side; an empty box stays empty.
    static Rect grown(const Rect& visible, double side);
    // The touch box of boxes[i] among the others: grown, then cut at the middle of the room
    // between it and each box whose grown box meets its own (along the axis where they stand
    // further apart when they do along both), and kept within `within`.
    static Rect touchBox(const std::vector<Rect>& boxes, std::size_t i, double side, const Rect& within);
    // Every touch box, within nothing but themselves: the growths of each box cut against those
    // of its neighbours only.
    static std::vector<Rect> touchBoxes(const std::vector<Rect>& boxes, double side);
    // The first box that holds the point or, when none does, the one whose touch box holds it
    // (the last of them where boxes that overlap both reach); -1 for none.
    static int find(const std::vector<Rect>& boxes, Point p, double side);

  private:
    // Where a's growth stops towards b: a's grown box cut at the middle of the room between them.
    static Rect cutAgainst(const Rect& grownA, const Rect& a, const Rect& b);
};

} // namespace platform
