#include "lib/ui/scroll/mobile/ScrollAxis.h"

#include "lib/ui/scroll/mobile/ScrollController.h"

#include <algorithm>

namespace {
// The spring does not aim at the edge itself but this far inside it, so that the window crosses
// the edge with some speed left and the snap puts it exactly on the edge.
constexpr double kSpringRestInset = 10;
} // namespace

double ScrollAxis::lastStart() const {
    return std::max(start, start + size - window);
}

double ScrollAxis::relative(double p) const {
    if (size > window) return (p - start) / (size - window);
    if (p == start) return 0;
    return p < start ? -1 : 2;
}

// One implicit (backward) step of a motion whose acceleration is -k times its velocity, minus s
// times its distance from the rest point r once past an edge. Inside the content (s = 0) it
// divides the velocity by 1 + k dt at every step; the implicit form stays stable for the very
// stiff friction past an edge, whatever the frame time.
double ScrollAxis::freeStep(double p1, double p2, double rel, double dt, bool& snapped) const {
    double k = ScrollController::FREE_SCROLLING_FRICTION_COEF, s = 0, r = 0;
    if (rel < 0) {
        k = ScrollController::BOUNCING_FRICTION_COEF;
        s = ScrollController::BOUNCING_SPRING_RATE;
        r = start + kSpringRestInset;
    } else if (rel > 1) {
        k = ScrollController::BOUNCING_FRICTION_COEF;
        s = ScrollController::BOUNCING_SPRING_RATE;
        r = lastStart() - kSpringRestInset;
    }
    double dt2 = dt * dt;
    double q = (p1 * (k / dt + 2 / dt2) - p2 / dt2 + s * r) / (1 / dt2 + k / dt + s);
    if (p1 < start && q >= start) {
        q = start;
        snapped = true;
    } else if (p1 > lastStart() && q <= lastStart()) {
        q = lastStart();
        snapped = true;
    }
    return q;
}
