#pragma once

// One axis of the scroll window against the content rectangle C, and the free motion of the
// window along it. Positions are the window's start on that axis, in content units.
struct ScrollAxis {
    double start;  // C.left or C.top
    double size;   // C.width or C.height
    double window; // W.width or W.height

    // The furthest the window can go while it still shows only content. For content that is no
    // longer than the window this is the start itself, so that the window never swings to the
    // far side of the start edge.
    double lastStart() const;

    // 0 at the start edge, 1 at the end edge, outside 0..1 past an edge. Content that fits in
    // the window has no range to divide by: it reads 0 on the edge, -1 before it and 2 after it.
    double relative(double p) const;
    static bool pastEdge(double relative) { return relative < 0 || relative > 1; }

    // The next position of a gliding or bouncing window, from its positions one and two steps
    // back, its relative position now and the time since the last step. Sets `snapped` when the
    // window crosses back over the edge it had passed: it then stands exactly on that edge.
    double freeStep(double p1, double p2, double relative, double dt, bool& snapped) const;
};
