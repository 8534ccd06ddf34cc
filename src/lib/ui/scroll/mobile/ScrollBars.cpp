/*
 * Draws, places and fades the two scroll bars of a container. The scroll controller passes a fresh
 * layout to update at each step, which sizes and positions the bars but leaves their opacity
 * alone. Opacity follows its own path: show makes the bars opaque, and startFadeOut runs a
 * one-shot timer whose end starts frame ticks that lower it. Both stages go through cancelFade, so
 * a new movement or a lock can interrupt either. The container is held weakly, and once it is gone
 * updates and fades do nothing.
 */
#include "lib/ui/scroll/mobile/ScrollBars.h"

#include "lib/ui/scroll/mobile/ScrollController.h"

#include "platform/scene/Events.h"

#include <algorithm>
#include <cmath>

using platform::Node;
using platform::NodePtr;

namespace {

// How much opacity a fading bar loses at each frame tick.
constexpr double kFadeStepAlpha = 0.2;

NodePtr makeBar(const char* name) {
    auto bar = std::make_shared<Node>();
    bar->setName(name);
    bar->setAlpha(0);
    bar->setMouseEnabled(false);
    return bar;
}

// How far the window is past an edge on one axis, in the units of the bar's length: the bar
// shrinks by that much so that it looks squeezed against the edge.
double overshoot(double relative, double windowSize) {
    // The relative position is a fraction of the scroll range, turned here into a length: with a
    // window of 400, -0.1 gives 40 and 1.25 gives 100.
    if (relative < 0) return windowSize * std::abs(relative);
    if (relative > 1) return windowSize * (relative - 1);
    return 0;
}

// The bar is to the window as the window is to the content: a window of 400 over content of 1600
// gives 100, and an overshoot of 40 squeezes that to 60, each subject to its minimum. The content
// size must not be zero; the controller asks for a bar only when the content is longer than the
// window.
double barLength(double windowSize, double contentSize, double relative) {
    double length =
        std::max(ScrollController::SCROLLBAR_MIN_LENGTH_WHEN_FREE, windowSize * windowSize / contentSize);
    double over = overshoot(relative, windowSize);
    if (over != 0) length = std::max(ScrollController::SCROLLBAR_MIN_LENGTH_WHEN_BOUNCING, length - over);
    return length;
}

void redraw(Node& bar, double width, double height) {
    auto& g = bar.graphics();
    // Drawn anew at each length rather than stretched, so that the rounded corners keep their
    // radius.
    g.clear();
    g.beginFill(ScrollController::SCROLLBAR_COLOR, ScrollController::SCROLLBAR_ALPHA);
    g.drawRoundRect(0, 0, width, height, ScrollController::SCROLLBAR_CORNER_RADIUS,
                    ScrollController::SCROLLBAR_CORNER_RADIUS);
    g.endFill();
}

} // namespace

ScrollBars::ScrollBars(const NodePtr& container)
    : container_(container), vertical_(makeBar("verticalScrollBar")),
      horizontal_(makeBar("horizontalScrollBar")) {}

ScrollBars::~ScrollBars() {
    // The container shares ownership of the bars once they are added, so they would stay on it if
    // they were not taken off here.
    remove();
}

void ScrollBars::update(const Layout& l) {
    auto container = container_.lock();
    if (!container) return;
    for (const auto& bar : {vertical_, horizontal_})
        if (bar->parent() != container.get()) container->addChild(bar);

    vertical_->setVisible(l.verticalVisible);
    horizontal_->setVisible(l.horizontalVisible);
    if (!l.verticalVisible && !l.horizontalVisible) return;

    // The clamped values keep a bar inside the viewport during a bounce, while its length is still
    // computed from the unclamped ones.
    double rx = std::clamp(l.relative.x, 0.0, 1.0);
    double ry = std::clamp(l.relative.y, 0.0, 1.0);
    const double thickness = ScrollController::SCROLLBAR_THICKNESS;
    const double margin = ScrollController::SCROLLBAR_SIDE_MARGIN;

    if (l.verticalVisible) {
        double length = barLength(l.window.y, l.content.h, l.relative.y);
        vertical_->setScaleX(l.scaleX);
        vertical_->setScaleY(l.scaleY);
        redraw(*vertical_, thickness, length);
        // The bar is drawn unscaled and then takes the content's scale, so its size is multiplied
        // by that scale to place it; the margin is not scaled.
        vertical_->setX(l.viewport.right() - thickness * l.scaleX - margin);
        // The bar travels over what its own length leaves free: in a viewport 400 high, a bar of
        // 100 at scale 1 and ry 0.5 stands 150 below the top.
        vertical_->setY(l.viewport.top() + (l.viewport.h - length * l.scaleY) * ry);
    }
    if (l.horizontalVisible) {
        double length = barLength(l.window.x, l.content.w, l.relative.x);
        horizontal_->setScaleX(l.scaleX);
        horizontal_->setScaleY(l.scaleY);
        redraw(*horizontal_, length, thickness);
        horizontal_->setX(l.viewport.left() + (l.viewport.w - length * l.scaleX) * rx);
        horizontal_->setY(l.viewport.bottom() - thickness * l.scaleY - margin);
    }
}

void ScrollBars::show() {
    // A fade still running would take opacity off again at the next tick.
    cancelFade();
    vertical_->setAlpha(1);
    horizontal_->setAlpha(1);
}

void ScrollBars::startFadeOut() {
    // The timer and its listener are made once and reused by later fades.
    if (!fadeOutTimer_) {
        fadeOutTimer_ = std::make_unique<platform::Timer>(ScrollController::SCROLLBAR_FADEOUT_DELAY, 1);
        fadeOutTimerListener_ = fadeOutTimer_->listen(platform::events::TIMER, [this](platform::Event&) {
            auto container = container_.lock();
            if (!container) return;
            if (!fadeTicks_.active())
                fadeTicks_ = container->onFrame([this](platform::Event&) { fadeStep(); });
        });
    }
    // A repeated call thus restarts the full delay, and a fade already running stops at its
    // current opacity until the timer ends.
    cancelFade();
    fadeOutTimer_->start();
}

// Runs twice when the controller calls it and then drops the object, so it must cope with a timer
// that is already gone.
void ScrollBars::remove() {
    cancelFade();
    fadeOutTimerListener_.reset();
    fadeOutTimer_.reset();
    vertical_->removeFromParent();
    horizontal_->removeFromParent();
}

void ScrollBars::cancelFade() {
    if (fadeOutTimer_) fadeOutTimer_->reset();
    fadeTicks_.reset();
}

void ScrollBars::fadeStep() {
    bool fading = false;
    for (const auto& bar : {vertical_, horizontal_}) {
        // Five steps of 0.2 do not add up to exactly 1 in floating point: a remainder this small
        // counts as gone, so that the bars end fully transparent.
        double alpha = bar->alpha() - kFadeStepAlpha;
        if (alpha < 1e-9) alpha = 0;
        bar->setAlpha(alpha);
        fading = fading || alpha > 0;
    }
    // The ticks end only when both bars have reached zero; from full opacity that is the fifth
    // tick.
    if (!fading) fadeTicks_.reset();
}
