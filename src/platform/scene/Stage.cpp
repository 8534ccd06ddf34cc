#include "platform/scene/Stage.h"

#include "platform/scene/TouchTargets.h"
#include "platform/scene/Tween.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

Stage::Stage(double width, double height)
    : width_(width), height_(height), ring_(std::make_unique<FocusRing>(*this)) {
    // The stage is its own stage; nodes added to it join it.
    stage_ = this;
}

void Stage::setSize(double width, double height) {
    if (width == width_ && height == height_) return;
    // A turn of the screen ends the gesture: what the finger was doing belongs to the old layout.
    cancelPointer();
    width_ = width;
    height_ = height;
    markDirty();
    dispatchEvent(events::RESIZE);
}

void Stage::setPixelRatio(double ratio) {
    // A number within what screens have; anything else keeps the ratio as it is.
    if (!(ratio >= kMinPixelRatio && ratio <= kMaxPixelRatio) || ratio == pixelRatio_) return;
    pixelRatio_ = ratio;
    markDirty();
    dispatchEvent(events::RESIZE);
}

void Stage::dispatchUp(Event& e, Node* target) {
    // Hold every node from the target up to the stage: a handler may remove any of them.
    std::vector<NodePtr> path;
    for (Node* n = target ? target : this; n; n = n->parent())
        path.push_back(n->shared_from_this());
    e.target = path.front().get();
    for (const NodePtr& n : path) {
        e.currentTarget = n.get();
        n->dispatchEvent(e);
        if (e.propagationStopped) break;
    }
}

void Stage::dispatchPointer(const char* type, const NodePtr& target, Point p, Node* related) {
    Event e(type);
    e.stageX = p.x;
    e.stageY = p.y;
    e.relatedNode = related;
    dispatchUp(e, target.get());
}

void Stage::wheel(double x, double y, double steps) {
    Event e(events::MOUSE_WHEEL);
    e.stageX = x;
    e.stageY = y;
    e.delta = steps;
    dispatchUp(e, hitTest({x, y}).get());
}

NodePtr Stage::pointerTarget(Point p) {
    NodePtr hit = hitTest(p);
    for (const Node* n = hit.get(); n; n = n->parent())
        if (n->isControl()) return hit;
    NodePtr near = TouchTargets::at(*this, p, TouchTargets::layerOf(hit.get(), *this));
    return near ? near : hit;
}

NodePtr Stage::updateHover(Point p) {
    NodePtr now = pointerTarget(p);
    NodePtr before = hovered_.lock();
    bool told = false;
    if (now != before) {
        hovered_ = now;
        told = true;
        if (before && before->stage() == this) dispatchPointer(events::MOUSE_OUT, before, p, now.get());
        if (now && now->stage() == this) dispatchPointer(events::MOUSE_OVER, now, p, before.get());
    }
    bool hand = false;
    for (Node* n = now.get(); n; n = n->parent())
        if (n->buttonMode()) hand = true;
    handCursor_ = hand;
    textCursor_ = now && now->acceptsFocus();
    // The hover's listeners may have changed what lies under the finger (a scroll that ends lets
    // the content take the pointer again).
    return told ? pointerTarget(p) : now;
}

void Stage::pointerDown(double x, double y) {
    pointer_ = {x, y};
    pointerDown_ = true;
    cancelled_ = false;
    ring_->pointerPressed();
    NodePtr target = updateHover(pointer_);
    pressed_ = target;
    pressedFocusable_ = focusableOf(target);
    dispatchPointer(events::MOUSE_DOWN, target, pointer_);
}

void Stage::pointerMove(double x, double y) {
    pointer_ = {x, y};
    followPointer();
    // The rest of a cancelled gesture reaches no node until the finger lifts.
    if (cancelled_) {
        dispatchToStageOnly(events::MOUSE_MOVE);
        return;
    }
    NodePtr target = updateHover(pointer_);
    dispatchPointer(events::MOUSE_MOVE, target, pointer_);
}

void Stage::dispatchToStageOnly(const char* type) {
    Event e(type);
    e.target = this;
    e.currentTarget = this;
    e.stageX = pointer_.x;
    e.stageY = pointer_.y;
    dispatchEvent(e);
}

void Stage::pointerUp(double x, double y) {
    pointer_ = {x, y};
    followPointer();
    NodePtr target = updateHover(pointer_);
    NodePtr pressed = pressed_.lock();
    pressed_.reset();
    const bool cancelled = cancelled_;
    cancelled_ = false;
    if (cancelled) {
        pressedFocusable_.reset();
        pointerDown_ = false;
        // Only those who wait for the finger to lift anywhere hear of it.
        dispatchToStageOnly(events::MOUSE_UP);
        return;
    }
    // The focus follows a tap, as on a phone: pressed and lifted on the same field (or both
    // away from any field). A drag that started on a field does not take the focus.
    // A key of an on-screen keyboard types into the focused field and leaves it focused.
    NodePtr focusable = focusableOf(target);
    if (focusable == pressedFocusable_.lock() && !keepsFocus(target.get())) setFocus(focusable);
    pressedFocusable_.reset();
    pointerDown_ = false;
    dispatchPointer(events::MOUSE_UP, target, pointer_);
    // The up's listeners may have taken the pressed node off the stage.
    if (pressed && pressed->stage() == this && !pressed->contains(target.get()))
        dispatchPointer(events::RELEASE_OUTSIDE, pressed, pointer_, target.get());
}

void Stage::cancelPointer() {
    stopDrag();
    if (!pointerDown_ || cancelled_) return;
    cancelled_ = true;
    NodePtr pressed = pressed_.lock();
    pressed_.reset();
    pressedFocusable_.reset();
    if (pressed) dispatchPointer(events::POINTER_CANCEL, pressed, pointer_);
}

void Stage::startDrag(const NodePtr& node, bool lockCenter) {
    dragged_.reset();
    if (!node || node->stage() != this || !node->parent()) return;
    Point p = node->parent()->globalToLocal(pointer_);
    if (lockCenter) {
        Rect b = node->getBounds(node->parent());
        node->setPosition(node->x() + p.x - (b.x + b.w / 2), node->y() + p.y - (b.y + b.h / 2));
    }
    dragOffset_ = {p.x - node->x(), p.y - node->y()};
    dragged_ = node;
}

void Stage::stopDrag() {
    dragged_.reset();
}

void Stage::followPointer() {
    NodePtr node = dragged_.lock();
    if (!node) return;
    if (node->stage() != this || !node->parent()) {
        dragged_.reset();
        return;
    }
    Point p = node->parent()->globalToLocal(pointer_);
    node->setPosition(p.x - dragOffset_.x, p.y - dragOffset_.y);
}

bool Stage::keepsFocus(const Node* target) {
    for (const Node* n = target; n; n = n->parent())
        if (n->keepsFocus()) return true;
    return false;
}

NodePtr Stage::focusableOf(const NodePtr& target) const {
    for (Node* n = target.get(); n; n = n->parent())
        if (n->acceptsFocus()) return n->shared_from_this();
    return nullptr;
}

void Stage::keyDown(Key key) {
    if (key == Key::Tab || key == Key::BackTab) {
        if (!ring_->reveal()) ring_->move(key == Key::BackTab);
        return;
    }
    NodePtr f = focus();
    if (f && f->onKey(key)) return;
    // Enter and Space tap the control in the ring, unless the learner is typing (a one-line
    // field leaves Enter to the app, which validates the answer). An arrow brings back a ring
    // that a press of the pointer hid.
    const bool typing = f && f->acceptsFocus();
    const bool arrow = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
    if (!typing && arrow && ring_->reveal()) return;
    if (!typing && key == Key::Enter && ring_->activate()) return;
    if (!typing && key == Key::Space && ring_->activate(false)) return;
    Event e(events::KEY_DOWN);
    e.target = this;
    e.key = static_cast<int>(key);
    dispatchEvent(e);
}

void Stage::textInput(const std::string& utf8) {
    if (NodePtr f = focus()) f->onTextInput(utf8);
}

void Stage::paste(const std::string& utf8) {
    const std::size_t end = utf8.find_first_of("\r\n");
    textInput(utf8.substr(0, end));
}

void Stage::activate() {
    dispatchEvent(events::ACTIVATE);
}
void Stage::deactivate() {
    dispatchEvent(events::DEACTIVATE);
}

void Stage::enterFrame() {
    Tween::stepAll();
    ring_->update();
    Event e(events::ENTER_FRAME);
    e.target = this;
    dispatchEvent(e);
}

void Stage::setFocus(const NodePtr& node) {
    NodePtr old = focus();
    if (old == node) return;
    focus_ = node;
    if (old) old->onFocus(false);
    if (node) node->onFocus(true);
    markDirty();
    // The listeners may move the focus again; each hears the node of its own change.
    if (old) {
        Event e(events::FOCUS_OUT);
        e.target = old.get();
        dispatchEvent(e);
    }
    if (node && focus() == node) {
        Event e(events::FOCUS_IN);
        e.target = node.get();
        dispatchEvent(e);
    }
}

void Stage::setKeyboardInset(double height) {
    // Nothing beyond the stage, and a number.
    if (!(height > 0)) height = 0;
    height = std::min(height, height_);
    if (height == keyboardInset_) return;
    keyboardInset_ = height;
    Event e(events::KEYBOARD_CHANGE);
    e.target = this;
    dispatchEvent(e);
}

void Stage::addDamage(const Rect& r) {
    if (dirty_) return;
    Rect on = r.intersected({0, 0, width_, height_});
    if (on.empty()) return;
    // Whole pixels, so that a redraw never leaves half-painted edges.
    double l = std::floor(on.x), t = std::floor(on.y);
    on = {l, t, std::ceil(on.right()) - l, std::ceil(on.bottom()) - t};
    for (Rect& d : damage_) {
        if (!d.intersected(on).empty()) {
            d = d.united(on);
            return;
        }
    }
    damage_.push_back(on);
    // Many small areas cost more in passes over the tree than one area around them all.
    if (damage_.size() > 6) {
        Rect all = damage_.front();
        for (const Rect& d : damage_)
            all = all.united(d);
        damage_ = {all};
    }
}

namespace {
Rect outward(const Rect& r) {
    double l = std::floor(r.x), t = std::floor(r.y);
    return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}
Rect inward(const Rect& r) {
    double l = std::ceil(r.x), t = std::ceil(r.y);
    return {l, t, std::max(0.0, std::floor(r.right()) - l), std::max(0.0, std::floor(r.bottom()) - t)};
}
} // namespace

void Stage::noteScroll(const Node& node) {
    if (dirty_) return;
    std::optional<Rect> area = node.inPlaceArea();
    if (!area) return;
    Rect outer = outward(*area);
    bool clean = std::none_of(damage_.begin(), damage_.end(),
                              [&](const Rect& d) { return !d.intersected(outer).empty(); });
    for (Scroll& s : scrolls_) {
        if (s.node != &node) continue;
        s.clean = s.clean && clean && s.area == outer;
        return;
    }
    scrolls_.push_back({&node, outer, clean});
}

void Stage::paintedAbove(const Node& node, const Rect& area, std::vector<Rect>& out) const {
    bool passed = false;
    std::function<void(const Node&)> visit = [&](const Node& n) {
        if (&n == &node) {
            passed = true;
            return;
        }
        if (!n.visible_) return;
        if (passed && n.lastDrawn_ && !n.contentBounds().empty() && !n.lastDrawn_->intersected(area).empty())
            out.push_back(*n.lastDrawn_);
        for (const auto& c : n.children_)
            visit(*c);
    };
    visit(*this);
}

std::vector<Stage::Shift> Stage::takeShifts() {
    std::vector<Scroll> scrolls;
    scrolls.swap(scrolls_);
    std::vector<Shift> shifts;
    if (dirty_) return shifts;
    for (const Scroll& s : scrolls) {
        std::optional<Rect> now = s.node->inPlaceArea();
        Point at = s.node->inPlaceOffset();
        const std::optional<Point>& drawn = s.node->inPlaceDrawn_;
        Rect inner = now ? inward(*now) : Rect{};
        if (!s.clean || !now || !(outward(*now) == s.area) || !drawn || inner.empty()) {
            addDamage(s.area);
            if (now) addDamage(*now);
            continue;
        }
        int dx = static_cast<int>(at.x - drawn->x), dy = static_cast<int>(at.y - drawn->y);
        if (dx == 0 && dy == 0) continue;
        if (std::abs(dx) >= inner.w || std::abs(dy) >= inner.h) {
            addDamage(s.area);
            continue;
        }
        // What changed in the area since the last frame, and what is painted over the window,
        // left pixels there that the shift moves: they are drawn again where they went and where
        // they were.
        std::vector<Rect> stale = damage_;
        paintedAbove(*s.node, s.area, stale);
        for (const Rect& d : stale) {
            if (d.intersected(s.area).empty()) continue;
            addDamage(d.intersected(s.area));
            addDamage(Rect{d.x + dx, d.y + dy, d.w, d.h}.intersected(s.area));
        }
        // The strips that come into view, and the partly covered pixels along the window's edges.
        if (dy > 0) addDamage({inner.x, inner.y, inner.w, static_cast<double>(dy)});
        if (dy < 0) addDamage({inner.x, inner.bottom() + dy, inner.w, static_cast<double>(-dy)});
        if (dx > 0) addDamage({inner.x, inner.y, static_cast<double>(dx), inner.h});
        if (dx < 0) addDamage({inner.right() + dx, inner.y, static_cast<double>(-dx), inner.h});
        const Rect& o = s.area;
        const Rect edges[] = {{o.x, o.y, o.w, inner.y - o.y},
                              {o.x, inner.bottom(), o.w, o.bottom() - inner.bottom()},
                              {o.x, inner.y, inner.x - o.x, inner.h},
                              {inner.right(), inner.y, o.right() - inner.right(), inner.h}};
        for (const Rect& e : edges)
            if (!e.empty()) addDamage(e);
        s.node->inPlaceDrawn_ = at;
        shifts.push_back({inner, dx, dy});
    }
    return shifts;
}

std::vector<Rect> Stage::takeDamage() {
    std::vector<Rect> out;
    if (dirty_)
        out = {Rect{0, 0, width_, height_}};
    else
        out.swap(damage_);
    // Merging may have made areas overlap again.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < out.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < out.size() && !merged; ++j)
                if (!out[i].intersected(out[j]).empty()) {
                    out[i] = out[i].united(out[j]);
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    dirty_ = false;
    damage_.clear();
    return out;
}

void Stage::renderAll(Canvas& canvas) {
    for (const auto& c : children())
        c->render(canvas);
}

void Stage::forget(const Node* node) {
    for (auto it = scrolls_.begin(); it != scrolls_.end();) {
        if (it->node == node) {
            addDamage(it->area);
            it = scrolls_.erase(it);
        } else {
            ++it;
        }
    }
    if (hovered_.lock().get() == node) hovered_.reset();
    // A press whose node leaves the stage (its screen was replaced, say by a button that answers
    // the press) ends with it, as a cancelled one: the rest of the gesture must not work a
    // control of the new screen.
    if (pressed_.lock().get() == node) {
        pressed_.reset();
        if (pointerDown_) cancelled_ = true;
    }
    if (focus_.lock().get() == node) setFocus(nullptr);
    if (pressedFocusable_.lock().get() == node) pressedFocusable_.reset();
    if (dragged_.lock().get() == node) dragged_.reset();
}

} // namespace platform
