#pragma once

#include "platform/Events.h"
#include "platform/Node.h"
#include "platform/Stage.h"

#include <memory>
#include <utility>

// One listener on a display node, removed by stop() or when the subscription goes away. The
// node is held weakly: the scroll controller must not keep alive the screen that owns it, and a
// node that is dropped first takes its listeners with it, so stop() then has nothing to do.
class NodeSubscription {
  public:
    NodeSubscription() = default;
    NodeSubscription(const NodeSubscription&) = delete;
    NodeSubscription& operator=(const NodeSubscription&) = delete;
    ~NodeSubscription() { stop(); }

    // Listens for events of the given type on the node; a subscription that already listens
    // keeps its listener, so that starting twice never calls the handler twice.
    void start(const platform::NodePtr& node, const char* type, platform::Listener fn) {
        if (active() || !node) return;
        node_ = node;
        id_ = node->addEventListener(type, std::move(fn));
    }

    // Listens for the frame ticks of the stage the node is on; a node off the stage has none.
    void startFrameTicks(const platform::Node& onStage, platform::Listener fn) {
        if (active()) return;
        platform::Stage* stage = onStage.stage();
        if (!stage) return;
        start(stage->shared_from_this(), platform::events::ENTER_FRAME, std::move(fn));
    }

    void stop() {
        if (auto node = node_.lock()) node->removeEventListener(id_);
        node_.reset();
        id_ = 0;
    }

    bool active() const { return id_ != 0 && !node_.expired(); }

  private:
    std::weak_ptr<platform::Node> node_;
    platform::ListenerId id_ = 0;
};
