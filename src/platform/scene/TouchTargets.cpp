#include "platform/scene/TouchTargets.h"

#include "platform/scene/Stage.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {
// A control found by the walk, with the region its ancestors' scroll windows leave it.
struct Found {
    TouchTargets::Control control;
    Rect within;
};

// A control on a screen: its node, what shows of it, the region its ancestors' scroll windows
// leave it, and its layer.
struct Seen {
    Node* node;
    Rect visible;
    Rect within;
    const Node* layer;
};

// Goes down the tree as the pointer does: a hidden node or one that takes no pointer hides its
// subtree, a node that keeps its children out of pointer events keeps them out of this too, and
// a control's own parts are not controls of their own. Each node's transform to the stage and
// the windows it lies within are carried down, so that every node is seen once.
template <class Visit>
void walk(Node& n, const Transform& parentToStage, const Rect& within, const Node* layer, Visit& visit) {
    if (!n.visible() || !n.mouseEnabled()) return;
    const Transform toStage = parentToStage * n.parentTransform();
    if (n.touchLayer()) layer = &n;
    if (n.isControl()) {
        visit(Seen{&n, toStage.apply(n.localBounds()).intersected(within), within, layer});
        return;
    }
    if (!n.mouseChildren()) return;
    const Rect inside = n.scrollWindow() ? within.intersected(toStage.apply(*n.scrollWindow())) : within;
    for (const auto& c : n.children())
        walk(*c, toStage, inside, layer, visit);
}

template <class Visit> void walkStage(Stage& stage, Visit visit) {
    const Rect all{0, 0, stage.stageWidth(), stage.stageHeight()};
    for (const auto& c : stage.children())
        walk(*c, Transform{}, all, &stage, visit);
}

std::vector<Found> findAll(Stage& stage) {
    std::vector<Found> out;
    walkStage(stage, [&out](const Seen& s) {
        out.push_back({{s.node->shared_from_this(), s.visible, {}, s.layer}, s.within});
    });
    return out;
}

constexpr double kEverywhere = std::numeric_limits<double>::max() / 4;
const Rect kNoLimit{-kEverywhere, -kEverywhere, 2 * kEverywhere, 2 * kEverywhere};

// Two boxes share some area (touching edges do not count).
bool meet(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}
} // namespace

std::vector<TouchTargets::Control> TouchTargets::controls(Stage& stage) {
    std::vector<Control> out;
    for (Found& f : findAll(stage))
        out.push_back(std::move(f.control));
    return out;
}

std::vector<TouchTargets::Control> TouchTargets::list(Stage& stage) {
    std::vector<Found> found = findAll(stage);
    std::vector<Rect> boxes;
    boxes.reserve(found.size());
    for (const Found& f : found)
        boxes.push_back(f.control.visible);
    const std::vector<Rect> touch = touchBoxes(boxes, stage.cssPx(kReachCss));
    std::vector<Control> out;
    out.reserve(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        out.push_back(std::move(found[i].control));
        out.back().touch = touch[i].intersected(found[i].within);
    }
    return out;
}

NodePtr TouchTargets::at(Stage& stage, Point p, const Node* layer) {
    // Only what shows can be reached or cut another's area; of those, only the few whose growth
    // reaches the point need cutting against the others.
    std::vector<Seen> shown;
    walkStage(stage, [&shown](const Seen& s) {
        if (!s.visible.empty()) shown.push_back(s);
    });
    const double side = stage.cssPx(kReachCss);
    std::vector<Rect> boxes;
    boxes.reserve(shown.size());
    for (const Seen& s : shown)
        boxes.push_back(s.visible);
    Node* best = nullptr;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].layer != layer || !grown(boxes[i], side).contains(p)) continue;
        if (touchBox(boxes, i, side, shown[i].within).contains(p)) best = shown[i].node;
    }
    return best ? best->shared_from_this() : nullptr;
}

const Node* TouchTargets::layerOf(const Node* node, const Stage& stage) {
    for (const Node* n = node; n; n = n->parent())
        if (n->touchLayer()) return n;
    return &stage;
}

double TouchTargets::reachOf(const Node& node) {
    return node.stage() ? node.stage()->cssPx(kReachCss) : 0;
}

Rect TouchTargets::grown(const Rect& visible, double side) {
    if (visible.empty()) return {};
    const double w = std::max(visible.w, side), h = std::max(visible.h, side);
    return {visible.x - (w - visible.w) / 2, visible.y - (h - visible.h) / 2, w, h};
}

Rect TouchTargets::cutAgainst(const Rect& grownA, const Rect& a, const Rect& b) {
    // The room between the two along each axis; negative where they overlap along it.
    const double roomX = std::max(b.x - a.right(), a.x - b.right());
    const double roomY = std::max(b.y - a.bottom(), a.y - b.bottom());
    Rect r = grownA;
    auto keep = [&r](double left, double top, double right, double bottom) {
        const double l = std::max(r.x, left), t = std::max(r.y, top);
        r = {l, t, std::max(0.0, std::min(r.right(), right) - l),
             std::max(0.0, std::min(r.bottom(), bottom) - t)};
    };
    if (roomX >= roomY) {
        if (b.x >= a.right())
            keep(-kEverywhere, -kEverywhere, (a.right() + b.x) / 2, kEverywhere);
        else
            keep((b.right() + a.x) / 2, -kEverywhere, kEverywhere, kEverywhere);
    } else {
        if (b.y >= a.bottom())
            keep(-kEverywhere, -kEverywhere, kEverywhere, (a.bottom() + b.y) / 2);
        else
            keep(-kEverywhere, (b.bottom() + a.y) / 2, kEverywhere, kEverywhere);
    }
    return r;
}

Rect TouchTargets::touchBox(const std::vector<Rect>& boxes, std::size_t i, double side, const Rect& within) {
    const Rect& a = boxes[i];
    const Rect mine = grown(a, side);
    if (mine.empty()) return {};
    Rect r = mine;
    for (std::size_t j = 0; j < boxes.size(); ++j) {
        const Rect& b = boxes[j];
        if (j == i || b.empty() || meet(a, b) || !meet(mine, grown(b, side))) continue;
        r = cutAgainst(r, a, b);
    }
    return r.intersected(within);
}

std::vector<Rect> TouchTargets::touchBoxes(const std::vector<Rect>& boxes, double side) {
    std::vector<Rect> growth(boxes.size()), out(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        out[i] = growth[i] = grown(boxes[i], side);
    // A sweep from the top: each box is held against those still open where its growth begins,
    // so that only neighbours are compared.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (!growth[i].empty()) order.push_back(i);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return growth[a].y < growth[b].y; });
    std::vector<std::size_t> open;
    for (std::size_t i : order) {
        std::erase_if(open, [&](std::size_t j) { return growth[j].bottom() <= growth[i].y; });
        for (std::size_t j : open) {
            if (meet(boxes[i], boxes[j]) || !meet(growth[i], growth[j])) continue;
            out[i] = cutAgainst(out[i], boxes[i], boxes[j]);
            out[j] = cutAgainst(out[j], boxes[j], boxes[i]);
        }
        open.push_back(i);
    }
    return out;
}

int TouchTargets::find(const std::vector<Rect>& boxes, Point p, double side) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].contains(p)) return static_cast<int>(i);
    int found = -1;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (grown(boxes[i], side).contains(p) && touchBox(boxes, i, side, kNoLimit).contains(p))
            found = static_cast<int>(i);
    return found;
}

} // namespace platform
