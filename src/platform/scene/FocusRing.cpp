#include "platform/scene/FocusRing.h"

#include "platform/scene/Stage.h"
#include "platform/scene/TouchTargets.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr std::uint32_t kRingColour = 0x1E88E5;
constexpr double kRingGap = 4;

bool showing(const Node& n) {
    for (const Node* p = &n; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}
} // namespace

FocusRing::FocusRing(Stage& stage) : stage_(stage) {
    ring_ = std::make_shared<Node>();
    ring_->setName("focusRing");
    ring_->setMouseEnabled(false);
}

NodePtr FocusRing::target() const {
    return target_.lock();
}

bool FocusRing::reachable(Stage& stage, const NodePtr& node) {
    if (!node || node->stage() != &stage || !showing(*node) || !node->isControl()) return false;
    // A tap at its centre must reach it: not under a bar, not scrolled out of the window.
    Rect b = node->getBounds(nullptr);
    Point c{b.x + b.w / 2, b.y + b.h / 2};
    if (c.x < 0 || c.y < 0 || c.x > stage.stageWidth() || c.y > stage.stageHeight()) return false;
    NodePtr hit = stage.hitTest(c);
    return hit && (hit == node || node->contains(hit.get()));
}

bool FocusRing::scrolledOut(const Node& node) {
    Rect b = node.getBounds(nullptr);
    const Point c{b.x + b.w / 2, b.y + b.h / 2};
    for (const Node* p = node.parent(); p; p = p->parent()) {
        if (!p->scrollWindow()) continue;
        const Rect w = *p->scrollWindow();
        const Point a = p->localToGlobal({w.x, w.y}), z = p->localToGlobal({w.x + w.w, w.y + w.h});
        if (c.x < a.x || c.y < a.y || c.x > z.x || c.y > z.y) return true;
    }
    return false;
}

std::vector<NodePtr> FocusRing::controls(Stage& stage) {
    std::vector<NodePtr> out;
    for (const auto& c : TouchTargets::controls(stage)) {
        const NodePtr& n = c.node;
        if (reachable(stage, n) || (n->stage() == &stage && showing(*n) && scrolledOut(*n))) out.push_back(n);
    }
    return out;
}

void FocusRing::move(bool backwards) {
    auto all = controls(stage_);
    if (all.empty()) {
        target_.reset();
        draw();
        return;
    }
    auto at = std::find(all.begin(), all.end(), target());
    std::size_t i;
    if (at == all.end())
        i = backwards ? all.size() - 1 : 0;
    else if (backwards)
        i = at == all.begin() ? all.size() - 1 : static_cast<std::size_t>(at - all.begin()) - 1;
    else
        i = (static_cast<std::size_t>(at - all.begin()) + 1) % all.size();
    target_ = all[i];
    shown_ = true;
    hold(all[i]);
}

void FocusRing::hold(const NodePtr& node) {
    // The scrolled content holding the control brings it into view.
    Event e(events::RING_FOCUS);
    stage_.dispatchUp(e, node.get());
    // A field to type into takes the typing focus at once; leaving one gives the keyboard back.
    if (node->acceptsFocus())
        stage_.setFocus(node);
    else if (stage_.focus())
        stage_.setFocus(nullptr);
    draw();
}

bool FocusRing::activate(bool orDefault) {
    // A finger or the mouse at work (a drag, a scroll) is left alone.
    if (stage_.pointerIsDown()) return false;
    NodePtr node = shown_ ? target() : nullptr;
    if (!reachable(stage_, node)) node = orDefault ? default_.lock() : nullptr;
    if (!reachable(stage_, node)) return false;
    Rect b = node->getBounds(nullptr);
    const double x = b.x + b.w / 2, y = b.y + b.h / 2;
    tapping_ = true;
    stage_.pointerDown(x, y);
    stage_.pointerUp(x, y);
    tapping_ = false;
    return true;
}

void FocusRing::pointerPressed() {
    if (tapping_ || !shown_) return;
    shown_ = false;
    draw();
}

bool FocusRing::reveal() {
    if (shown_) return false;
    shown_ = true;
    NodePtr node = target();
    if (!reachable(stage_, node)) return false;
    hold(node);
    return true;
}

void FocusRing::update() {
    // Only a change of the picture can move, cover or take away the control in the ring.
    if (!stage_.dirty()) return;
    if (!target_.expired() || ring_->parent()) draw();
}

void FocusRing::draw() {
    NodePtr node = target();
    if (!shown_ || !reachable(stage_, node)) {
        if (node && node->stage() != &stage_) target_.reset();
        if (ring_->parent()) {
            stage_.removeChild(ring_.get());
            drawn_ = {};
        }
        return;
    }
    Rect b = node->getBounds(nullptr);
    if (ring_->parent() != &stage_ || stage_.children().back() != ring_) stage_.addChild(ring_);
    if (b.x == drawn_.x && b.y == drawn_.y && b.w == drawn_.w && b.h == drawn_.h) return;
    drawn_ = b;
    auto& g = ring_->graphics();
    g.clear();
    g.lineStyle(4, kRingColour);
    // Inside the stage, so that a control at an edge shows the whole ring.
    Rect r{b.x - kRingGap, b.y - kRingGap, b.w + 2 * kRingGap, b.h + 2 * kRingGap};
    const double x0 = std::max(1.5, r.x), y0 = std::max(1.5, r.y);
    const double x1 = std::min(stage_.stageWidth() - 1.5, r.x + r.w),
                 y1 = std::min(stage_.stageHeight() - 1.5, r.y + r.h);
    g.drawRoundRect(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0), 12);
}

} // namespace platform
