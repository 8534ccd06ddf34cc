/*
 * Flips the state on a press and shows it before signalling, so that listeners read the new state.
 */
#include "com/Project/Outils/ToggleLabel.h"

#include "platform/scene/Events.h"

void ToggleLabel::selected(bool on) {
    _isSelected = on;
    ShowSelected();
}

void ToggleLabel::ToggleOnPress(const char* event) {
    _press.On(platform::events::MOUSE_DOWN, [this, event](platform::Event&) {
        selected(!_isSelected);
        dispatchEvent(event);
    });
}
