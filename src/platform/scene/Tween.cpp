#include "platform/scene/Tween.h"

#include "platform/scene/Loop.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {
std::vector<std::weak_ptr<Tween>>& runningTweens() {
    static std::vector<std::weak_ptr<Tween>> list;
    return list;
}

// The time of the frame being stepped, while it is; negative between frames. A tween made during
// a frame (chained in another's callback) starts at that frame's time, not at the later moment
// the clock reads once the callbacks before it have run.
double frameTime = -1;

double eased(Ease e, double t) {
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}
} // namespace

std::shared_ptr<Tween> Tween::to(Node& node, TweenProperty property, double target, double durationMs,
                                 std::function<void()> onComplete, Ease ease) {
    return node.addTween(
        std::make_shared<Tween>(node, property, target, durationMs, std::move(onComplete), ease));
}

Tween::Tween(Node& node, TweenProperty property, double target, double durationMs,
             std::function<void()> onComplete, Ease ease)
    : node_(&node), property_(property), from_(0), to_(target), start_(Loop::instance().now()),
      duration_(durationMs), onComplete_(std::move(onComplete)), ease_(ease) {
    if (frameTime >= 0) start_ = frameTime;
    from_ = read();
}

void Tween::registerRunning(const std::shared_ptr<Tween>& tween) {
    runningTweens().push_back(tween);
}

void Tween::stop() {
    if (!running_ || !node_) return;
    running_ = false;
    node_->removeTween(this); // may destroy this tween: nothing follows
}

void Tween::detach() {
    running_ = false;
    node_ = nullptr;
    onComplete_ = nullptr;
}

double Tween::read() const {
    switch (property_) {
    case TweenProperty::X:
        return node_->x();
    case TweenProperty::Y:
        return node_->y();
    case TweenProperty::Width:
        return node_->width();
    case TweenProperty::Height:
        return node_->height();
    case TweenProperty::ScaleX:
        return node_->scaleX();
    case TweenProperty::ScaleY:
        return node_->scaleY();
    case TweenProperty::Alpha:
        return node_->alpha();
    }
    return 0;
}

void Tween::write(double v) {
    switch (property_) {
    case TweenProperty::X:
        return node_->setX(v);
    case TweenProperty::Y:
        return node_->setY(v);
    case TweenProperty::Width:
        return node_->setWidth(v);
    case TweenProperty::Height:
        return node_->setHeight(v);
    case TweenProperty::ScaleX:
        return node_->setScaleX(v);
    case TweenProperty::ScaleY:
        return node_->setScaleY(v);
    case TweenProperty::Alpha:
        return node_->setAlpha(v);
    }
}

void Tween::step(double now) {
    if (!running_ || !node_) return;
    double t = duration_ > 0 ? std::clamp((now - start_) / duration_, 0.0, 1.0) : 1.0;
    if (t < 1) {
        write(from_ + (to_ - from_) * eased(ease_, t));
        return;
    }
    write(to_);
    running_ = false;
    // Keep the node alive through the callback, which may tear down the node's whole screen.
    NodePtr keepNode = node_->shared_from_this();
    auto callback = std::move(onComplete_);
    node_->removeTween(this); // this tween may be gone from here on
    if (callback) callback();
}

void Tween::stepAll() {
    auto& list = runningTweens();
    std::erase_if(list, [](const auto& w) { return w.expired(); });
    double clock = Loop::instance().now();
    frameTime = clock;
    // Tweens made by a callback of this frame are stepped in this frame too, so that a chain of
    // tweens loses no frame between its links.
    for (std::size_t done = 0; done < list.size();) {
        std::vector<std::shared_ptr<Tween>> now;
        for (std::size_t i = done; i < list.size(); ++i)
            if (auto t = list[i].lock()) now.push_back(t);
        done = list.size();
        for (const auto& t : now)
            t->step(clock);
    }
    frameTime = -1;
}

} // namespace platform
