#include "com/Project/Outils/SelectionLook.h"

#include "com/Project/Views/KindPieces/ExerciseStyle.h"

namespace SelectionLook {

void Set(platform::Node& node, bool on, const platform::Rect& box, double corner, double border) {
    platform::NodePtr outline = node.childByName(kName);
    if (!on) {
        if (!outline) return;
        node.removeChild(outline.get());
        node.setDropShadow(std::nullopt);
        return;
    }
    if (!outline) {
        outline = std::make_shared<platform::Node>();
        outline->setName(kName);
        // The node under it keeps the finger.
        outline->setMouseEnabled(false);
    }
    node.addChild(outline); // above the text
    // The outer edge of the stroke on the outer edge of the border: the bounds stay the same.
    const double in = kStroke / 2 - border / 2;
    auto& g = outline->graphics();
    g.clear();
    g.lineStyle(kStroke, ExerciseStyle::kTextColor);
    g.drawRoundRect(box.x + in, box.y + in, box.w - 2 * in, box.h - 2 * in, corner);
    node.setDropShadow(platform::DropShadow{2, 90, 0x000000, 0.3, 2, 2});
}

bool Shown(const platform::Node& node) {
    return node.childByName(kName) != nullptr;
}

} // namespace SelectionLook
