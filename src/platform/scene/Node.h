#pragma once

#include "platform/drawing/Canvas.h"
#include "platform/drawing/Graphics.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Events.h"
#include "platform/scene/Geom.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Node;
class Stage;
class Tween;
using NodePtr = std::shared_ptr<Node>;

// A node of the display tree. Parents own their children; a node knows its parent and its
// stage only while it is attached. Nodes are always held by shared pointers (create them with
// std::make_shared), so that event dispatch can keep them alive.
class Node : public EventDispatcher, public std::enable_shared_from_this<Node> {
  public:
    Node();
    ~Node() override;

    // The system's class name of a node, as the headless dump reports it.
    virtual std::string className() const { return "Node"; }

    // --- tree ---
    // Adding a node under itself or under one of its descendants does nothing.
    void addChild(const NodePtr& child);
    void addChildAt(const NodePtr& child, std::size_t index);
    void removeChild(const Node* child);
    void removeChildren();
    void removeFromParent();
    const std::vector<NodePtr>& children() const { return children_; }
    std::size_t numChildren() const { return children_.size(); }
    NodePtr childAt(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    NodePtr childByName(const std::string& name) const;
    int childIndex(const Node* child) const;
    bool contains(const Node* descendant) const;
    Node* parent() const { return parent_; }
    Stage* stage() const { return stage_; }

    // --- placement ---
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double px, double py) {
        setX(px);
        setY(py);
    }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) {
        setScaleX(v);
        setScaleY(v);
    }
    // Width and height as shown in the parent's space. Setting them scales the node; a text
    // field overrides them to set its box instead.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double v);
    virtual void setHeight(double v);
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // The transform from this node's space to its parent's.
    Transform localTransform() const { return {scaleX_, scaleY_, x_, y_}; }
    // The same with the scroll window, whose top-left is drawn at the node's position.
    Transform parentTransform() const;
    // The transform from this node's space to the stage's (the root's, when detached).
    Transform globalTransform() const;
    Point localToGlobal(Point p) const { return globalTransform().apply(p); }
    Point globalToLocal(Point p) const { return globalTransform().inverted().apply(p); }
    // Bounds of the node and its children in another node's space (nullptr: the stage).
    Rect getBounds(const Node* space) const;
    // Bounds in the node's own space.
    Rect localBounds() const;

    // The rectangle of itself that the node shows, drawn at its own position: the part of the
    // node inside the window is drawn with the window's top-left at the node's origin, and
    // nothing outside it is drawn or hit.
    void setScrollWindow(std::optional<Rect> window);
    const std::optional<Rect>& scrollWindow() const { return scrollWindow_; }

    // --- pointer ---
    // Whether the node itself can be the target of pointer events (its children may still be).
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Whether the children take part in pointer events; when false, the node receives the
    // events aimed at any of them.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    // Shows a hand cursor over the node.
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    // What a finger works: a node that shows a hand, or a field to type into that takes the
    // pointer. The keyboard's ring goes through these, and each gets a touch area.
    bool isControl() const { return buttonMode_ || (acceptsFocus() && mouseEnabled_); }
    // A part of a screen that stands over others (a bar, a popup, scrolled content): a touch
    // that lands on it never goes to a control of another part through that control's touch
    // area. A node belongs to its nearest ancestor so flagged (itself included), or to the stage.
    bool touchLayer() const { return touchLayer_; }
    void setTouchLayer(bool v) { touchLayer_ = v; }
    // The topmost node that a point of the stage reaches, or nullptr.
    NodePtr hitTest(Point stagePoint);
    // Whether the point (in the node's space) touches what the node itself draws.
    virtual bool hitContent(Point local) const;

    // --- drawing ---
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    void setDropShadow(std::optional<DropShadow> shadow);
    const std::optional<DropShadow>& dropShadow() const { return dropShadow_; }
    // Draws the node's own content (its vector drawing; text and artwork in subclasses).
    virtual void drawContent(Canvas& canvas) const;
    // The extent of the node's own content, children excluded.
    virtual Rect contentBounds() const;
    // Draws the node and its subtree, if visible.
    void render(Canvas& canvas) const;
    // Asks for a redraw of the node after a change of what it draws.
    void invalidate() const;

    // Keeps the node and its subtree as one cached picture, redrawn only when something in it
    // changes: moving the node or its scroll window then costs one copy of pixels. With an
    // opaque background the picture is drawn on that colour and copied without blending.
    void setCacheAsLayer(bool on);
    bool cacheAsLayer() const { return cacheAsLayer_; }
    void setOpaqueBackground(std::optional<std::uint32_t> rgb);
    // Keeps no picture: a move of the scroll window shifts the pixels already on the stage and
    // draws only the strip that comes into view. The node paints its opaque background over its
    // window and its content falls on whole pixels, so that a shift is exact.
    void setScrollsInPlace(bool on);
    bool scrollsInPlace() const { return scrollsInPlace_; }
    // The last node, in painting order, whose opaque cached picture hides most of an area of
    // the stage; `visible` receives the whole pixels of the stage it covers. Nullptr if none.
    static const Node* findOpaqueLayer(const Node& root, const Rect& area, Rect& visible);
    // Draws the tree as render() does, leaving out everything painted before `occluder`, which
    // hides it within the canvas's clip.
    static void renderAbove(const Node& root, Canvas& canvas, const Node* occluder);

    // --- keyboard focus (text input fields) ---
    virtual bool acceptsFocus() const { return false; }
    // A tap on the node (or inside it) leaves the focus where it is, as the keys of an on-screen
    // keyboard do.
    bool keepsFocus() const { return keepsFocus_; }
    void setKeepsFocus(bool v) { keepsFocus_ = v; }
    virtual void onFocus(bool focused) { (void)focused; }
    // Returns true when the node used the key.
    virtual bool onKey(Key key) {
        (void)key;
        return false;
    }
    virtual void onTextInput(const std::string& utf8) { (void)utf8; }

    // --- animation ---
    // Tweens live with their node: a node's destruction stops them without calling back.
    std::shared_ptr<Tween> addTween(std::shared_ptr<Tween> tween);
    void removeTween(const Tween* tween);
    // A listener on the stage the node is on (a lift or a move anywhere, the frame ticks), dropped
    // when the node leaves the stage or when the subscription goes away, whichever comes first.
    // A node off the stage gets an inactive subscription.
    [[nodiscard]] Subscription listenStage(const std::string& type, Listener fn);
    [[nodiscard]] Subscription onFrame(Listener fn);

  protected:
    Node* asNode() override { return this; }
    // Hooks for subclasses, called after the node joined or before it leaves the stage.
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}

  private:
    friend class Stage;
    void attachTo(Node* parent);
    void setStageRecursive(Stage* stage);
    void detachStageListeners();
    // Moves a child of another parent on the same stage here, keeping its listeners, its press,
    // its hover and its focus: it never leaves the stage.
    void adoptFromSameStage(const NodePtr& child, std::size_t index);
    NodePtr hitTestLocal(Point local);
    // After a change of the node's place in its parent (position, scale, opacity, visibility,
    // scroll window): what it draws is the same, so its own layer stays valid.
    void invalidatePlacement() const;
    void damage(const Node& topmost) const;
    // The extent of the content and the children, ignoring the scroll window.
    Rect fullExtent() const;
    Rect paintedBounds(const Rect& local) const;
    void renderLayer(Canvas& canvas, const Transform& deviceTransform) const;
    // The stage area of the window of a node that scrolls in place, within its ancestors' windows
    // and the stage; none when its pixels cannot simply be shifted (hidden, seen through
    // transparency, inside a cached picture, no opaque background).
    std::optional<Rect> inPlaceArea() const;
    // The scroll window to clip to, in the node's space; for a node that scrolls in place, its
    // edges fall on whole pixels of the device that `device` (the node's space to it) leads to.
    Rect clipWindow(const Transform& device) const;
    // Where the content of a node that scrolls in place falls now, in whole stage pixels.
    Point inPlaceOffset() const;

    std::vector<NodePtr> children_;
    Node* parent_ = nullptr;
    Stage* stage_ = nullptr;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool mouseChildren_ = true;
    bool buttonMode_ = false;
    bool touchLayer_ = false;
    bool keepsFocus_ = false;
    std::string name_;
    std::optional<Rect> scrollWindow_;
    Graphics graphics_;
    std::optional<DropShadow> dropShadow_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<ListenerId> stageListeners_;
    bool cacheAsLayer_ = false;
    std::optional<std::uint32_t> opaqueBackground_;
    mutable std::shared_ptr<Layer> layer_;
    mutable bool layerDirty_ = true;
    mutable Transform layerTransform_;
    mutable Rect layerExtent_;
    mutable std::optional<Rect> lastDrawn_;
    bool scrollsInPlace_ = false;
    // Where the content stood when the pixels on the stage were last made.
    mutable std::optional<Point> inPlaceDrawn_;
};

} // namespace platform
