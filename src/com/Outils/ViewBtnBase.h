#pragma once

#include "platform/drawing/Artwork.h"
#include "platform/scene/Node.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A button made of three pieces of artwork (normal, pressed, hover) and an optional label. As a
// push button it signals presses and releases; as a selectable button it stays pressed once
// chosen, until code releases it. Its children never receive pointer events.
//
// State table (while active):
//   event          | push button                      | selectable, not selected | selected
//   pointer over   | hover, EVENT_ROLL_OVER           | hover, EVENT_ROLL_OVER   | nothing
//   pointer out    | normal, EVENT_ROLL_OUT           | normal, EVENT_ROLL_OUT   | nothing
//   pointer down   | pressed, EVENT_PRESS             | selected (EVENT_SELECT)  | nothing
//   pointer up     | hover, EVENT_RELEASE             | nothing                  | nothing
class ViewBtnBase : public platform::Node {
  public:
    static constexpr const char* EVENT_SELECT = "EVENT_SELECT";
    static constexpr const char* EVENT_UNSELECT = "EVENT_UNSELECT";
    static constexpr const char* EVENT_PRESS = "EVENT_PRESS";
    static constexpr const char* EVENT_RELEASE = "EVENT_RELEASE";
    static constexpr const char* EVENT_ROLL_OVER = "EVENT_ROLL_OVER";
    static constexpr const char* EVENT_ROLL_OUT = "EVENT_ROLL_OUT";

    ViewBtnBase(const std::string& artOff, const std::string& artOn, const std::string& artRoll,
                std::optional<std::string> label = std::nullopt, bool selectable = false,
                const platform::TextFormat* formatOff = nullptr,
                const platform::TextFormat* formatRoll = nullptr,
                const platform::TextFormat* formatOn = nullptr, double labelTop = 0, bool fitToLabel = false);
    std::string className() const override { return "ViewBtnBase"; }

    void Active();
    void UnActive();
    bool selected() const { return _selected; }
    void setSelected(bool value);
    bool active() const { return !_listeners.empty(); }

  private:
    enum class State { Normal, Hover, Pressed };
    void show(State state);
    void onOver();
    void onOut();
    void onDown();
    void onUp();

    std::shared_ptr<platform::Artwork> _bmpOff, _bmpOn, _bmpRoll;
    std::optional<std::string> _label;
    std::shared_ptr<platform::TextField> _tfLabel;
    platform::TextFormat _formatOff, _formatRoll, _formatOn;
    bool _selected = false;
    bool _selectable;
    std::vector<platform::Subscription> _listeners;
};
