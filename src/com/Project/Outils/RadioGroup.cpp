#include "com/Project/Outils/RadioGroup.h"

#include "platform/scene/Events.h"

namespace {
constexpr std::uint32_t kWrongRed = 0xFF0000;
}

void RadioGroup::Add(const std::shared_ptr<ViewBtRadio>& button) {
    _buttons.push_back(button);
    _changes.push_back(button->listen(platform::events::CHANGE, [this](platform::Event& e) {
        auto* changed = e.targetAs<ViewBtRadio>();
        for (const auto& b : _buttons)
            if (b.get() != changed) b->selected(false);
    }));
}

bool RadioGroup::Grade() {
    bool right = false;
    for (const auto& b : _buttons) {
        if (!b->selected()) continue;
        if (b->isGood())
            right = true;
        else
            b->SetColor(kWrongRed);
    }
    return right;
}

void RadioGroup::Clear() {
    _changes.clear();
    _buttons.clear();
}
