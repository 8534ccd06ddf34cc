#pragma once

#include "platform/scene/Geom.h"
#include "platform/scene/Node.h"

// The look of a tile or a matching item chosen by a tap, waiting for the tap that puts it: a
// dark outline along its box, drawn by a child named "selection" above its content, and a soft
// shadow under it, as if lifted off the page. The outline lies inside the node's bounds, so that
// a chosen node keeps its size and its place in a layout.
namespace SelectionLook {

// In the node's own units; the owners scale their tiles and items by the exercise's ratio.
inline constexpr double kStroke = 3;
inline constexpr const char* kName = "selection";

// Shows the look around box, the rounded rectangle (corner ellipse `corner`) that the node draws
// with a border `border` units thick, or takes it away.
void Set(platform::Node& node, bool on, const platform::Rect& box, double corner, double border);
bool Shown(const platform::Node& node);

} // namespace SelectionLook
