#include "com/Project/Outils/PressBinding.h"

void PressBinding::Active() {
    if (active_) return;
    active_ = true;
    for (const auto& [type, fn] : reactions_)
        subscriptions_.push_back(node_.listen(type, fn));
    node_.setButtonMode(true);
}

void PressBinding::UnActive() {
    active_ = false;
    subscriptions_.clear();
    node_.setButtonMode(false);
}
