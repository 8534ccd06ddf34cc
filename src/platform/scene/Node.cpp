/*
 * Keeps the display tree together: the links between parents and children, the stage each node is
 * on, placement, bounds, hit tests, and the tweens and stage listeners tied to a node. A subtree
 * that joins or leaves a stage goes through setStageRecursive, whose hooks may change the tree
 * while it runs, so it works on a snapshot and removeChild searches again afterwards. Bounds and
 * hit tests both rest on parentTransform, which takes in position, scale and scroll window.
 */
#include "platform/scene/Node.h"

#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"
#include "platform/scene/Tween.h"

#include <algorithm>

namespace platform {

namespace {
void graphicsChanged(void* owner) {
    static_cast<Node*>(owner)->invalidate();
}
} // namespace

Transform Node::parentTransform() const {
    // The scroll window's top-left is drawn at the node's position.
    Transform t = localTransform();
    if (scrollWindow_) {
        // The offset is scaled because the window is in the node's own space. With x 100, scale 2
        // and a window at 30, tx is 100 - 60 = 40, so local 30 lands on 30 * 2 + 40 = 100, the
        // node's position.
        t.tx -= scrollWindow_->x * t.sx;
        t.ty -= scrollWindow_->y * t.sy;
    }
    return t;
}

Node::Node() {
    graphics_.setChangeHook(&graphicsChanged, this);
}

Node::~Node() {
    // A tween held elsewhere (or still in this frame's list) must not reach a destroyed node.
    for (auto& t : tweens_)
        t->detach();
    // Children outlive nothing of ours: they only point back at us.
    for (auto& c : children_) {
        c->parent_ = nullptr;
        c->stage_ = nullptr;
    }
}

// --- tree ---

void Node::addChild(const NodePtr& child) {
    addChildAt(child, children_.size());
}

void Node::addChildAt(const NodePtr& child, std::size_t index) {
    // A node cannot go under itself or under one of its own descendants: the tree would become
    // a loop.
    if (!child || child->contains(this)) return;
    NodePtr keep = child;
    if (child->parent_ == this) {
        auto it = std::find(children_.begin(), children_.end(), child);
        children_.erase(it);
        // The index counts places after the child was taken out: in A, B, C, moving A to 1 gives
        // B, A, C. The clamp also turns addChild's index, the old size, into the last place.
        index = std::min(index, children_.size());
        children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
        invalidate();
        return;
    }
    // Going through removeChild here would send the removal events and drop the subtree's stage
    // listeners, though it never leaves the stage.
    if (child->parent_ && stage_ && child->stage_ == stage_) {
        adoptFromSameStage(child, index);
        return;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    // The child is in the list and has its parent before the stage hooks run, so they find it in
    // its place.
    child->parent_ = this;
    if (stage_) child->setStageRecursive(stage_);
    invalidate();
}

void Node::adoptFromSameStage(const NodePtr& child, std::size_t index) {
    Node* old = child->parent_;
    child->invalidatePlacement(); // where it was drawn
    old->invalidate();
    std::erase(old->children_, child);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->parent_ = this;
    invalidate();
    child->invalidatePlacement();
}

void Node::removeChild(const Node* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // The list may hold the last reference; this one keeps the node alive to the end of the call.
    NodePtr keep = *it;
    invalidate();
    if (keep->stage_) keep->setStageRecursive(nullptr);
    // The removal hooks may have rearranged the children; find the node again.
    it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
    keep->parent_ = nullptr;
}

void Node::removeChildren() {
    // Runs until the list is empty, so children added by a removal hook are taken out too.
    while (!children_.empty())
        removeChild(children_.back().get());
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

NodePtr Node::childByName(const std::string& n) const {
    for (const auto& c : children_)
        if (c->name_ == n) return c;
    return nullptr;
}

int Node::childIndex(const Node* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// Climbs from the descendant, so the cost is its depth, not the size of the subtree. A node
// contains itself; nullptr is contained by nothing.
bool Node::contains(const Node* descendant) const {
    for (const Node* n = descendant; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

void Node::setStageRecursive(Stage* newStage) {
    // Take a snapshot of the subtree first: the hooks add and remove nodes, and those that join
    // later are announced by their own addChild.
    std::vector<NodePtr> subtree;
    // Children are pushed last to first, so they pop first to last: a parent comes before its
    // children, and siblings keep their order. The shared pointers keep each node alive whatever
    // the hooks remove.
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        subtree.push_back(n->shared_from_this());
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    if (newStage) {
        // The whole subtree gets its stage before the first hook runs, so a hook can already use
        // the nodes below it as attached.
        for (auto& n : subtree)
            n->stage_ = newStage;
        for (auto& n : subtree) {
            // An earlier hook may have taken this node off again; it is then not told that it
            // joined.
            if (n->stage_ != newStage) continue;
            n->onAddedToStage();
            Event e(events::ADDED_TO_STAGE);
            e.target = n.get();
            n->dispatchEvent(e);
        }
    } else {
        for (auto& n : subtree) {
            if (!n->stage_) continue;
            Event e(events::REMOVED_FROM_STAGE);
            e.target = n.get();
            n->dispatchEvent(e);
            n->onRemovedFromStage();
            n->detachStageListeners();
            n->stage_->forget(n.get());
        }
        // Cleared only after the loop above, since the handlers and detachStageListeners still
        // need the stage.
        for (auto& n : subtree)
            n->stage_ = nullptr;
    }
}

// --- placement ---

void Node::setX(double v) {
    // An unchanged value asks for no redraw, here and in the setters below.
    if (v == x_) return;
    x_ = v;
    invalidatePlacement();
}
void Node::setY(double v) {
    if (v == y_) return;
    y_ = v;
    invalidatePlacement();
}
void Node::setScaleX(double v) {
    if (v == scaleX_) return;
    scaleX_ = v;
    invalidatePlacement();
}
void Node::setScaleY(double v) {
    if (v == scaleY_) return;
    scaleY_ = v;
    invalidatePlacement();
}
void Node::setAlpha(double v) {
    // Clamped before the comparison, so that 1.5 on a fully opaque node counts as no change.
    v = std::clamp(v, 0.0, 1.0);
    if (v == alpha_) return;
    alpha_ = v;
    invalidatePlacement();
}
void Node::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    invalidatePlacement();
}

double Node::width() const {
    return parentTransform().apply(localBounds()).w;
}
double Node::height() const {
    return parentTransform().apply(localBounds()).h;
}

void Node::setWidth(double v) {
    double w = localBounds().w;
    // The local bounds leave out the node's own scale, so the result does not depend on the scale
    // before: 50 wide, set to 100, gives scale 2. With no width no scale could reach the target,
    // and the node stays as it is.
    if (w > 0) setScaleX(v / w);
}
void Node::setHeight(double v) {
    double h = localBounds().h;
    if (h > 0) setScaleY(v / h);
}

Transform Node::globalTransform() const {
    Transform t;
    // Each ancestor's transform goes on the left, so the node's own is applied first and the
    // root's last.
    for (const Node* n = this; n; n = n->parent_)
        t = n->parentTransform() * t;
    return t;
}

Rect Node::localBounds() const {
    return scrollWindow_ ? *scrollWindow_ : fullExtent();
}

Rect Node::getBounds(const Node* space) const {
    Transform mine = globalTransform();
    Transform other = space ? space->globalTransform() : Transform{};
    // Goes up to the root, then down into the other space: a left edge at 50 on the stage, seen
    // from a node at 20 with scale 2, is at (50 - 20) / 2 = 15.
    return (other.inverted() * mine).apply(localBounds());
}

void Node::setScrollWindow(std::optional<Rect> window) {
    if (window == scrollWindow_) return;
    // Worked out before the assignment below, while the old window is still there to compare sizes
    // with.
    bool shift = scrollsInPlace_ && stage_ && window && scrollWindow_ && window->w == scrollWindow_->w &&
                 window->h == scrollWindow_->h;
    scrollWindow_ = window;
    // Only the window's origin moved: the stage shifts what it shows, if it can.
    if (shift && inPlaceArea())
        stage_->noteScroll(*this);
    else
        invalidatePlacement();
}

Rect Node::fullExtent() const {
    Rect r = contentBounds();
    for (const auto& c : children_) {
        if (!c->visible_) continue;
        // A child with a scroll window adds only that window, however large its content is.
        Rect cb = c->localBounds();
        if (cb.w <= 0 && cb.h <= 0) continue;
        r = r.united(c->parentTransform().apply(cb));
    }
    return r;
}

// --- pointer ---

bool Node::hitContent(Point local) const {
    return graphics_.hit(local);
}

NodePtr Node::hitTest(Point stagePoint) {
    return hitTestLocal(globalTransform().inverted().apply(stagePoint));
}

NodePtr Node::hitTestLocal(Point p) {
    if (!visible_) return nullptr;
    if (scrollWindow_ && !scrollWindow_->contains(p)) return nullptr;
    // Last to first, so that among overlapping children the later one wins.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Node& c = **it;
        NodePtr hit = c.hitTestLocal(c.parentTransform().inverted().apply(p));
        if (!hit) continue;
        // The first child hit ends the search here. If the children take no part, the node
        // receives the hit itself; if it is not enabled either, it yields nothing and its parent
        // goes on to the siblings beneath.
        if (mouseChildren_) return hit;
        if (mouseEnabled_) return shared_from_this();
        return nullptr;
    }
    if (mouseEnabled_ && hitContent(p)) return shared_from_this();
    return nullptr;
}

// --- animation ---

std::shared_ptr<Tween> Node::addTween(std::shared_ptr<Tween> tween) {
    // The node's own reference lets its destructor detach the tween.
    tweens_.push_back(tween);
    Tween::registerRunning(tween);
    return tween;
}

void Node::removeTween(const Tween* tween) {
    std::erase_if(tweens_, [&](const auto& t) { return t.get() == tween; });
}

Subscription Node::listenStage(const std::string& type, Listener fn) {
    if (!stage_) return {};
    // Forget the ids of subscriptions that ended on their own.
    std::erase_if(stageListeners_, [this](ListenerId id) { return !stage_->hasListener(id); });
    // The id is kept twice: in the node's list, for when it leaves the stage, and in the
    // subscription, for when its holder lets go.
    ListenerId id = stage_->addEventListener(type, std::move(fn));
    stageListeners_.push_back(id);
    return Subscription(*stage_, id);
}

Subscription Node::onFrame(Listener fn) {
    return listenStage(events::ENTER_FRAME, std::move(fn));
}

void Node::detachStageListeners() {
    // Must run before stage_ is cleared: without a stage the ids would be forgotten and the
    // listeners left behind.
    if (stage_)
        for (ListenerId id : stageListeners_)
            stage_->removeEventListener(id);
    stageListeners_.clear();
}

} // namespace platform
