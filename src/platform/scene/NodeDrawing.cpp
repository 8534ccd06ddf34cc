#include "platform/scene/Node.h"

#include "platform/drawing/RenderCaches.h"
#include "platform/scene/Stage.h"

#include <cmath>
#include <functional>

// The drawing side of a node: painting the tree, cached pictures of subtrees, occlusion by opaque
// pictures, and the damage that a change leaves on the stage.
namespace platform {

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
            Transform device = parent * n.parentTransform();
            Rect c = clip;
            if (n.scrollWindow_) c = c.intersected(device.apply(*n.scrollWindow_));
            if (c.empty()) return;
            bool inPlace = n.scrollsInPlace_ && n.scrollWindow_ && !n.cacheAsLayer_;
            if ((n.cacheAsLayer_ || inPlace) && n.opaqueBackground_ && RenderCaches::enabled()) {
                // A picture covers its whole extent; a window scrolling in place covers itself.
                Rect v = inPlace ? c : device.apply(n.fullExtent()).intersected(c);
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
            canvas.transform(parentTransform());
            if (scrollWindow_) canvas.clipRect(clipWindow(canvas.currentTransform()));
            for (const auto& c : children_)
                c->render(canvas);
            canvas.restore();
            return;
        }
    }
    Transform device = canvas.currentTransform() * parentTransform();
    // A scale or place that is not a number leads nowhere on the canvas (and would leave the
    // canvas unable to draw what follows): the node and what it holds are not drawn.
    if (!std::isfinite(device.sx) || !std::isfinite(device.sy) || !std::isfinite(device.tx) ||
        !std::isfinite(device.ty))
        return;
    Rect drawn = device.apply(paintedBounds(localBounds()));
    // Nothing of the node lies in the area being drawn: leave it as it stands.
    if (drawn.intersected(canvas.clipExtents()).empty()) return;
    if (canvas.paintsStage()) lastDrawn_ = drawn;
    canvas.save();
    canvas.transform(parentTransform());
    if (scrollWindow_) canvas.clipRect(clipWindow(canvas.currentTransform()));
    bool group = alpha_ < 1;
    if (group) canvas.beginLayer(alpha_);
    if (dropShadow_) canvas.drawShadow(localBounds(), *dropShadow_);
    if (scrollsInPlace_ && scrollWindow_ && !cacheAsLayer_) {
        if (opaqueBackground_) {
            Shape bg;
            bg.rect = clipWindow(canvas.currentTransform());
            bg.fill = Fill{*opaqueBackground_, 1};
            canvas.drawShape(bg);
        }
        // The content on whole pixels: two frames then differ by a whole shift.
        Transform now = canvas.currentTransform();
        if (now.sx != 0 && now.sy != 0)
            canvas.transform(
                {1, 1, (std::round(now.tx) - now.tx) / now.sx, (std::round(now.ty) - now.ty) / now.sy});
        if (canvas.paintsStage()) inPlaceDrawn_ = inPlaceOffset();
    }
    if (cacheAsLayer_ && RenderCaches::enabled()) {
        renderLayer(canvas, device);
    } else {
        drawContent(canvas);
        for (const auto& c : children_)
            c->render(canvas);
    }
    if (group) canvas.endLayer();
    canvas.restore();
}

void Node::renderLayer(Canvas& canvas, const Transform& device) const {
    Rect extent = fullExtent();
    bool sameScale = layer_ && layerTransform_.sx == device.sx && layerTransform_.sy == device.sy;
    if (!layer_ || layerDirty_ || !sameScale || !(extent == layerExtent_)) {
        // Measured before anything is converted: an extent can be of any size.
        const double wd = std::ceil(extent.w * device.sx) + 1, hd = std::ceil(extent.h * device.sy) + 1;
        // Beyond this size a picture would cost more memory than redrawing costs time.
        constexpr double kMaxLayerPixels = 40e6;
        if (!(wd > 0 && hd > 0 && wd * hd <= kMaxLayerPixels)) {
            layer_.reset();
            drawContent(canvas);
            for (const auto& c : children_)
                c->render(canvas);
            return;
        }
        const int w = static_cast<int>(wd), h = static_cast<int>(hd);
        if (!layer_ || layer_->pixelWidth() != w || layer_->pixelHeight() != h)
            layer_ = canvas.createLayer(w, h, opaqueBackground_.has_value());
        if (!layer_) {
            // No picture to be had (a backend without them, or no memory): drawn as it stands.
            drawContent(canvas);
            for (const auto& c : children_)
                c->render(canvas);
            return;
        }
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
    // A picture placed far outside any canvas is not drawn at all.
    constexpr double kFar = 1e9;
    if (!(std::abs(origin.x) < kFar && std::abs(origin.y) < kFar)) return;
    canvas.drawLayer(*layer_, static_cast<int>(std::lround(origin.x)),
                     static_cast<int>(std::lround(origin.y)));
}

Rect Node::paintedBounds(const Rect& local) const {
    // Antialiased edges spill a pixel or two of the stage; a shadow spreads by its distance and
    // blur, which are in the node's own units, as its drawing is (a scaled node casts a shadow
    // scaled as much).
    const double pad = 2;
    double px = scaleX_ != 0 ? pad / std::abs(scaleX_) : pad,
           py = scaleY_ != 0 ? pad / std::abs(scaleY_) : pad;
    if (dropShadow_) {
        const double spread = dropShadow_->distance + std::max(dropShadow_->blurX, dropShadow_->blurY);
        px += spread;
        py += spread;
    }
    return {local.x - px, local.y - py, local.w + 2 * px, local.h + 2 * py};
}

void Node::setCacheAsLayer(bool on) {
    if (on == cacheAsLayer_) return;
    cacheAsLayer_ = on;
    layer_.reset();
    layerDirty_ = true;
    invalidate();
}

void Node::setScrollsInPlace(bool on) {
    if (on == scrollsInPlace_) return;
    scrollsInPlace_ = on;
    inPlaceDrawn_.reset();
    invalidate();
}

Rect Node::clipWindow(const Transform& device) const {
    if (!scrollsInPlace_ || cacheAsLayer_) return *scrollWindow_;
    Rect d = device.apply(*scrollWindow_);
    // The window's place comes out of the scroll offset and back, give or take a rounding
    // error: a 256th of a pixel first, so that an edge on a half pixel always goes the same way.
    auto pixel = [](double v) { return std::round(std::round(v * 256) / 256); };
    double l = pixel(d.x), t = pixel(d.y);
    return device.inverted().apply(Rect{l, t, pixel(d.right()) - l, pixel(d.bottom()) - t});
}

std::optional<Rect> Node::inPlaceArea() const {
    if (!scrollsInPlace_ || !scrollWindow_ || !opaqueBackground_ || cacheAsLayer_ || dropShadow_ || !stage_ ||
        !RenderCaches::enabled())
        return std::nullopt;
    Transform device = globalTransform();
    Rect area = device.apply(clipWindow(device));
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_ || n->alpha_ < 1) return std::nullopt;
        if (n != this) {
            if (n->cacheAsLayer_ || n->dropShadow_) return std::nullopt;
            if (n->scrollWindow_) area = area.intersected(n->globalTransform().apply(*n->scrollWindow_));
        }
    }
    area = area.intersected({0, 0, stage_->stageWidth(), stage_->stageHeight()});
    if (area.empty()) return std::nullopt;
    return area;
}

Point Node::inPlaceOffset() const {
    Transform t = globalTransform();
    return {std::round(t.tx), std::round(t.ty)};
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

} // namespace platform
