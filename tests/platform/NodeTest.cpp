#include "platform/scene/Node.h"
#include "TestSupport.h"
#include "platform/scene/Stage.h"

#include <gtest/gtest.h>

using testing_support::box;

using platform::Node;
using platform::Rect;

TEST(Node, BoundsCoverChildrenThroughScaleAndPosition) {
    auto parent = std::make_shared<Node>();
    parent->setPosition(10, 20);
    parent->setScale(2);
    parent->addChild(box(5, 5, 10, 10));
    parent->addChild(box(-5, 0, 5, 5));
    EXPECT_EQ(parent->localBounds(), (Rect{-5, 0, 20, 15}));
    EXPECT_EQ(parent->getBounds(nullptr), (Rect{0, 20, 40, 30}));
    EXPECT_DOUBLE_EQ(parent->width(), 40);
}

// A node put under itself or under its own descendant would make the tree a loop that every walk
// up or down then follows forever: the move is refused and the tree stays as it was.
TEST(Node, ANodeCannotGoUnderItselfOrItsDescendants) {
    auto stage = std::make_shared<platform::Stage>(100, 100);
    auto top = std::make_shared<Node>();
    auto middle = std::make_shared<Node>();
    auto leaf = box(0, 0, 10, 10);
    stage->addChild(top);
    top->addChild(middle);
    middle->addChild(leaf);
    leaf->addChild(top);
    middle->addChild(middle);
    middle->addChild(top);
    EXPECT_EQ(top->parent(), stage.get());
    EXPECT_EQ(middle->parent(), top.get());
    EXPECT_EQ(leaf->parent(), middle.get());
    EXPECT_EQ(leaf->numChildren(), 0u);
    EXPECT_EQ(middle->numChildren(), 1u);
    EXPECT_EQ(stage->hitTest({5, 5}), leaf) << "a walk down the tree still ends";
}

TEST(Node, SettingWidthOrHeightScales) {
    auto n = box(0, 0, 50, 20);
    n->setHeight(10);
    EXPECT_DOUBLE_EQ(n->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(n->scaleX(), 1);
    n->setWidth(200);
    EXPECT_DOUBLE_EQ(n->scaleX(), 4);
    EXPECT_DOUBLE_EQ(n->width(), 200);
}

TEST(Node, PointMappingRoundTrips) {
    auto outer = std::make_shared<Node>();
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto inner = box(10, 10, 5, 5);
    inner->setScale(0.5);
    outer->addChild(inner);
    auto g = inner->localToGlobal({4, 6});
    EXPECT_DOUBLE_EQ(g.x, 100 + (10 + 4 * 0.5) * 2);
    EXPECT_DOUBLE_EQ(g.y, 50 + (10 + 6 * 0.5) * 2);
    auto back = inner->globalToLocal(g);
    EXPECT_DOUBLE_EQ(back.x, 4);
    EXPECT_DOUBLE_EQ(back.y, 6);
}

TEST(Node, ScrollWindowShowsItsRectangleAtTheNodesPosition) {
    auto stage = std::make_shared<platform::Stage>(400, 400);
    auto content = std::make_shared<Node>();
    content->setPosition(0, 100);
    auto top = box(0, 0, 100, 50);
    auto low = box(0, 300, 100, 50);
    content->addChild(top);
    content->addChild(low);
    stage->addChild(content);
    content->setScrollWindow(Rect{0, 280, 100, 200});
    // The window's top-left is drawn at the node's position: content y 300 shows at stage y 120.
    EXPECT_DOUBLE_EQ(low->localToGlobal({0, 0}).y, 120);
    EXPECT_EQ(stage->hitTest({50, 130}), low);
    // Outside the window nothing of the content is reached, even where a child lies.
    EXPECT_EQ(stage->hitTest({50, 99}), nullptr);
    EXPECT_EQ(content->getBounds(nullptr), (Rect{0, 100, 100, 200}));
    content->setScrollWindow(std::nullopt);
    EXPECT_EQ(stage->hitTest({10, 110}), top);
}

TEST(Node, HitTestHonoursStackingVisibilityAndPointerFlags) {
    auto stage = std::make_shared<platform::Stage>(200, 200);
    auto button = box(0, 0, 100, 100);
    auto label = box(10, 10, 20, 20);
    button->addChild(label);
    auto overlay = box(50, 50, 100, 100);
    stage->addChild(button);
    stage->addChild(overlay);

    EXPECT_EQ(stage->hitTest({60, 60}), overlay) << "the topmost node wins";
    EXPECT_EQ(stage->hitTest({15, 15}), label);
    button->setMouseChildren(false);
    EXPECT_EQ(stage->hitTest({15, 15}), button) << "children's hits go to the node";
    overlay->setMouseEnabled(false);
    EXPECT_EQ(stage->hitTest({60, 60}), button) << "a node that ignores the pointer lets it through";
    button->setVisible(false);
    EXPECT_EQ(stage->hitTest({15, 15}), nullptr);
}

TEST(Node, AddedToStageReachesTheWholeSubtreeOnceAndChildrenAddedByHooks) {
    struct Builder : Node {
        int added = 0;
        void onAddedToStage() override {
            ++added;
            // Building in the hook, as screens do.
            auto late = std::make_shared<Builder>();
            lateChild = late;
            if (depth < 1) {
                late->depth = depth + 1;
                addChild(late);
            }
        }
        int depth = 0;
        std::weak_ptr<Builder> lateChild;
    };
    auto stage = std::make_shared<platform::Stage>(100, 100);
    auto root = std::make_shared<Builder>();
    auto child = std::make_shared<Builder>();
    child->depth = 1;
    root->addChild(child);
    stage->addChild(root);
    EXPECT_EQ(root->added, 1);
    EXPECT_EQ(child->added, 1);
    auto late = root->lateChild.lock();
    ASSERT_TRUE(late);
    EXPECT_EQ(late->added, 1);
    EXPECT_EQ(late->stage(), stage.get());
    root->removeFromParent();
    EXPECT_EQ(late->stage(), nullptr);
}
