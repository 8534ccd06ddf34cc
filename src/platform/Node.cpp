#include "platform/Node.h"

#include "platform/Events.h"
#include "platform/RenderCaches.h"
#include "platform/Stage.h"
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

namespace {
void graphicsChanged(void* owner) {
    static_cast<Node*>(owner)->invalidate();
}

// The transform from a node's space to its parent's, its scroll window included: the window's
// top-left is drawn at the node's position.
Transform toParent(const Node& n) {
    Transform t = n.localTransform();
    if (const auto& w = n.scrollWindow()) {
        t.tx -= w->x * t.sx;
        t.ty -= w->y * t.sy;
    }
    return t;
}
} // namespace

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
    if (!child || child.get() == this) return;
    NodePtr keep = child;
    if (child->parent_ == this) {
        auto it = std::find(children_.begin(), children_.end(), child);
        children_.erase(it);
        index = std::min(index, children_.size());
        children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
        invalidate();
        return;
    }
    if (child->parent_ && stage_ && child->stage_ == stage_) {
        adoptFromSameStage(child, index);
        return;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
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
    NodePtr keep = *it;
    invalidate();
    if (keep->stage_) keep->setStageRecursive(nullptr);
    // The removal hooks may have rearranged the children; find the node again.
    it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
    keep->parent_ = nullptr;
}

void Node::removeChildren() {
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

bool Node::contains(const Node* descendant) const {
    for (const Node* n = descendant; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

void Node::setStageRecursive(Stage* newStage) {
    // Take a snapshot of the subtree first: the hooks add and remove nodes, and those that join
    // later are announced by their own addChild.
    std::vector<NodePtr> subtree;
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        subtree.push_back(n->shared_from_this());
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    if (newStage) {
        for (auto& n : subtree)
            n->stage_ = newStage;
        for (auto& n : subtree) {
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
        for (auto& n : subtree)
            n->stage_ = nullptr;
    }
}

// --- placement ---

void Node::setX(double v) {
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
    return toParent(*this).apply(localBounds()).w;
}
double Node::height() const {
    return toParent(*this).apply(localBounds()).h;
}

void Node::setWidth(double v) {
    double w = localBounds().w;
    if (w > 0) setScaleX(v / w);
}
void Node::setHeight(double v) {
    double h = localBounds().h;
    if (h > 0) setScaleY(v / h);
}

Transform Node::globalTransform() const {
    Transform t;
    for (const Node* n = this; n; n = n->parent_)
        t = toParent(*n) * t;
    return t;
}

Rect Node::localBounds() const {
    return scrollWindow_ ? *scrollWindow_ : fullExtent();
}

Rect Node::getBounds(const Node* space) const {
    Transform mine = globalTransform();
    Transform other = space ? space->globalTransform() : Transform{};
    return (other.inverted() * mine).apply(localBounds());
}

void Node::setScrollWindow(std::optional<Rect> window) {
    if (window == scrollWindow_) return;
    scrollWindow_ = window;
    invalidatePlacement();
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
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Node& c = **it;
        NodePtr hit = c.hitTestLocal(toParent(c).inverted().apply(p));
        if (!hit) continue;
        if (mouseChildren_) return hit;
        if (mouseEnabled_) return shared_from_this();
        return nullptr;
    }
    if (mouseEnabled_ && hitContent(p)) return shared_from_this();
    return nullptr;
}

// --- drawing ---

void Node::setDropShadow(std::optional<DropShadow> shadow) {
    dropShadow_ = shadow;
    invalidate();
}

void Node::drawContent(Canvas& canvas) const {
    graphics_.draw(canvas);
}

Rect Node::contentBounds() const {
    return graphics_.bounds();
}

namespace {
// While set, the drawing leaves out everything painted before this node.
const Node* skipUntil = nullptr;
} // namespace

void Node::renderAbove(const Node& root, Canvas& canvas, const Node* occluder) {
    skipUntil = occluder;
    root.render(canvas);
    skipUntil = nullptr;
}

const Node* Node::findOpaqueLayer(const Node& root, const Rect& area, Rect& visible) {
    const Node* found = nullptr;
    std::function<void(const Node&, const Transform&, const Rect&)> search =
        [&](const Node& n, const Transform& parent, const Rect& clip) {
            // A node seen through transparency hides nothing.
            if (!n.visible_ || n.alpha_ < 1) return;
            Transform device = parent * toParent(n);
            Rect c = clip;
            if (n.scrollWindow_) c = c.intersected(device.apply(*n.scrollWindow_));
            if (c.empty()) return;
            if (n.cacheAsLayer_ && n.opaqueBackground_ && RenderCaches::enabled()) {
                Rect v = device.apply(n.fullExtent()).intersected(c);
                double l = std::ceil(v.x), t = std::ceil(v.y), r = std::floor(v.right()),
                       b = std::floor(v.bottom());
                Rect inward{l, t, r - l, b - t};
                Rect shared = inward.intersected(area);
                if (!shared.empty() && shared.w * shared.h >= 0.5 * area.w * area.h) {
                    found = &n;
                    visible = inward;
                }
                return; // what lies inside is part of the picture
            }
            for (const auto& ch : n.children_)
                search(*ch, device, c);
        };
    search(root, Transform{}, Rect{-1e9, -1e9, 2e9, 2e9});
    return found;
}

void Node::render(Canvas& canvas) const {
    if (!visible_ || alpha_ <= 0) return;
    if (skipUntil) {
        if (skipUntil == this) {
            skipUntil = nullptr;
        } else if (!contains(skipUntil)) {
            return; // painted beneath the occluding picture
        } else {
            // An ancestor of the occluding picture: only the way down to it matters.
            canvas.save();
            canvas.transform(toParent(*this));
            if (scrollWindow_) canvas.clipRect(*scrollWindow_);
            for (const auto& c : children_)
                c->render(canvas);
            canvas.restore();
            return;
        }
    }
    Transform device = canvas.currentTransform() * toParent(*this);
    Rect drawn = device.apply(paintedBounds(localBounds()));
    // Nothing of the node lies in the area being drawn: leave it as it stands.
    if (drawn.intersected(canvas.clipExtents()).empty()) return;
    if (canvas.paintsStage()) lastDrawn_ = drawn;
    canvas.save();
    canvas.transform(toParent(*this));
    if (scrollWindow_) canvas.clipRect(*scrollWindow_);
    bool group = alpha_ < 1;
    if (group) canvas.beginLayer();
    if (dropShadow_) canvas.drawShadow(localBounds(), *dropShadow_);
    if (cacheAsLayer_ && RenderCaches::enabled()) {
        renderLayer(canvas, device);
    } else {
        drawContent(canvas);
        for (const auto& c : children_)
            c->render(canvas);
    }
    if (group) canvas.endLayer(alpha_);
    canvas.restore();
}

void Node::renderLayer(Canvas& canvas, const Transform& device) const {
    Rect extent = fullExtent();
    bool sameScale = layer_ && layerTransform_.sx == device.sx && layerTransform_.sy == device.sy;
    if (!layer_ || layerDirty_ || !sameScale || !(extent == layerExtent_)) {
        int w = static_cast<int>(std::ceil(extent.w * device.sx)) + 1;
        int h = static_cast<int>(std::ceil(extent.h * device.sy)) + 1;
        // Beyond this size a picture would cost more memory than redrawing costs time.
        constexpr double kMaxLayerPixels = 40e6;
        if (w <= 0 || h <= 0 || static_cast<double>(w) * h > kMaxLayerPixels) {
            layer_.reset();
            drawContent(canvas);
            for (const auto& c : children_)
                c->render(canvas);
            return;
        }
        if (!layer_ || layer_->pixelWidth() != w || layer_->pixelHeight() != h)
            layer_ = canvas.createLayer(w, h, opaqueBackground_.has_value());
        if (!layer_) return;
        auto lc = canvas.layerCanvas(*layer_);
        if (opaqueBackground_) {
            Shape bg;
            bg.rect = {0, 0, static_cast<double>(w), static_cast<double>(h)};
            bg.fill = Fill{*opaqueBackground_, 1};
            lc->drawShape(bg);
        }
        lc->transform({device.sx, device.sy, -extent.x * device.sx, -extent.y * device.sy});
        drawContent(*lc);
        for (const auto& c : children_)
            c->render(*lc);
        layerDirty_ = false;
        layerTransform_ = device;
        layerExtent_ = extent;
    }
    Point origin = device.apply(Point{extent.x, extent.y});
    canvas.drawLayer(*layer_, static_cast<int>(std::lround(origin.x)),
                     static_cast<int>(std::lround(origin.y)));
}

Rect Node::fullExtent() const {
    Rect r = contentBounds();
    for (const auto& c : children_) {
        if (!c->visible_) continue;
        Rect cb = c->localBounds();
        if (cb.w <= 0 && cb.h <= 0) continue;
        r = r.united(toParent(*c).apply(cb));
    }
    return r;
}

Rect Node::paintedBounds(const Rect& local) const {
    // Antialiased edges spill a pixel; a shadow spreads by its distance and blur.
    double pad = 2;
    if (dropShadow_) pad += dropShadow_->distance + std::max(dropShadow_->blurX, dropShadow_->blurY);
    double px = scaleX_ != 0 ? pad / std::abs(scaleX_) : pad,
           py = scaleY_ != 0 ? pad / std::abs(scaleY_) : pad;
    return {local.x - px, local.y - py, local.w + 2 * px, local.h + 2 * py};
}

void Node::setCacheAsLayer(bool on) {
    if (on == cacheAsLayer_) return;
    cacheAsLayer_ = on;
    layer_.reset();
    layerDirty_ = true;
    invalidate();
}

void Node::setOpaqueBackground(std::optional<std::uint32_t> rgb) {
    if (rgb == opaqueBackground_) return;
    opaqueBackground_ = rgb;
    layer_.reset();
    invalidate();
}

void Node::invalidate() const {
    if (cacheAsLayer_) layerDirty_ = true;
    invalidatePlacement();
}

void Node::invalidatePlacement() const {
    if (!stage_) return;
    // A change inside a cached picture redraws the picture, wherever it lies on the stage.
    const Node* topmost = this;
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n->cacheAsLayer_) {
            n->layerDirty_ = true;
            topmost = n;
        }
    }
    damage(*topmost);
}

void Node::damage(const Node& n) const {
    if (n.lastDrawn_) stage_->addDamage(*n.lastDrawn_);
    stage_->addDamage(n.globalTransform().apply(n.paintedBounds(n.localBounds())));
}

// --- animation ---

std::shared_ptr<Tween> Node::addTween(std::shared_ptr<Tween> tween) {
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
    ListenerId id = stage_->addEventListener(type, std::move(fn));
    stageListeners_.push_back(id);
    return Subscription(*stage_, id);
}

Subscription Node::onFrame(Listener fn) {
    return listenStage(events::ENTER_FRAME, std::move(fn));
}

void Node::detachStageListeners() {
    if (stage_)
        for (ListenerId id : stageListeners_)
            stage_->removeEventListener(id);
    stageListeners_.clear();
}

} // namespace platform
