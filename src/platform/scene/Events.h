#pragma once

// Names of the platform's own events. The system's components define their own named events
// ("EVENT_RELEASE", ...) as constants of their classes.
namespace platform::events {

inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";

// Pointer events climb from the node under the finger to the stage.
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
// A turn of the mouse wheel or a touchpad's scroll, at the pointer: never a press.
inline constexpr const char* MOUSE_WHEEL = "mouseWheel";
// The keyboard's ring came to the target: the scrolled content holding it brings it into view.
inline constexpr const char* RING_FOCUS = "ringFocus";
// Sent to the pressed node (and up) when the finger is lifted elsewhere.
inline constexpr const char* RELEASE_OUTSIDE = "releaseOutside";
// Sent to the pressed node (and up) when the gesture is cancelled, the screen turning say: no
// up event follows for it.
inline constexpr const char* POINTER_CANCEL = "pointerCancel";

// Stage events.
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* RESIZE = "resize";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";

// The standard change notification (a text field whose text the user edited, a control whose
// value changed).
inline constexpr const char* CHANGE = "change";
// Sent to the stage's own listeners when the keyboard focus moves: "focusOut" with the node that
// lost it as the target, then "focusIn" with the node that has it.
inline constexpr const char* FOCUS_IN = "focusIn";
inline constexpr const char* FOCUS_OUT = "focusOut";
// Sent to the stage's own listeners when the height the system's on-screen keyboard covers at the
// bottom of the stage changes.
inline constexpr const char* KEYBOARD_CHANGE = "keyboardChange";

// Loaders and timers.
inline constexpr const char* COMPLETE = "complete";
inline constexpr const char* IO_ERROR = "ioError";
inline constexpr const char* TIMER = "timer";
inline constexpr const char* TIMER_COMPLETE = "timerComplete";

} // namespace platform::events

namespace platform {

// Keys the app reacts to. Back and home are the phone's keys; the others edit text.
// The phone's keys (Back, Home, Menu, Search) and the keyboard's; LineStart and LineEnd are the
// keyboard's Home and End, which move the caret.
enum class Key {
    Back,
    Home,
    Menu,
    Search,
    Enter,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Escape,
    LineStart,
    LineEnd,
    Tab,
    BackTab,
    Space,
    Other
};

} // namespace platform
