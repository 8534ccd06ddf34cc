#pragma once

#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Node.h"

#include <string>
#include <utility>
#include <vector>

// How a small control of an exercise (a radio button, a struck word, a capital label, a matching
// item, a tile, a list) reacts to the finger while it is switched on: the pointer events it
// answers on its own node, and the hand cursor over it. The control keeps one as a member and
// declares its reactions once; Active() and UnActive() may then be called any number of times in
// any order, and the listeners go with UnActive() or with the control.
class PressBinding {
  public:
    explicit PressBinding(platform::Node& node) : node_(node) {}
    PressBinding(const PressBinding&) = delete;
    PressBinding& operator=(const PressBinding&) = delete;

    // A reaction to an event of the node (a platform pointer event), installed by Active().
    void On(std::string type, platform::Listener fn) {
        reactions_.emplace_back(std::move(type), std::move(fn));
    }

    void Active();
    void UnActive();
    bool active() const { return active_; }

  private:
    platform::Node& node_;
    std::vector<std::pair<std::string, platform::Listener>> reactions_;
    std::vector<platform::Subscription> subscriptions_;
    bool active_ = false;
};
