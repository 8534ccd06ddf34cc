#pragma once

#include "com/Project/Outils/PressBinding.h"
#include "platform/scene/Geom.h"
#include "platform/scene/Node.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <memory>
#include <string>

// One item of the matching exercise: a bordered box with a phrase and a small round anchor on
// the side that faces the other column (right for a proposition, left for an answer). It shows
// itself, tells where its anchor is and signals presses; lines and grading are its owner's.
class ViewBtEtiqAsso : public platform::Node {
  public:
    static constexpr const char* EVENT_PRESS = "EVENT_PRESS";

    ViewBtEtiqAsso(const std::string& text, const platform::TextFormat& format, const std::string& id,
                   const std::string& idRep = "", bool isProp = true, bool selected = false);
    std::string className() const override { return "ViewBtEtiqAsso"; }

    void Active() { _press.Active(); }
    void UnActive() { _press.UnActive(); }
    bool active() const { return _press.active(); }

    // A line is attached to the item; set by the owner only.
    bool selected() const { return _isSelected; }
    void selected(bool on) { _isSelected = on; }
    // Chosen by a tap, waiting for the tap on an item of the other column that makes the line;
    // shown by SelectionLook. Set by the owner only.
    bool chosen() const { return _chosen; }
    void chosen(bool on);
    bool Prop() const { return _isProp; }
    const std::string& Id() const { return _id; }
    const std::string& IdRep() const { return _idRep; }

    // The anchor's centre from the label's origin, in its parent's coordinates.
    platform::Point GetStartDraw() const;
    // Lays the label out to a width, in its own units: the text wraps between its words, drawn
    // smaller when one word is wider than its line.
    void Resize(double width);
    // The widths the label needs, in its own units: to show its text on one line, and to show
    // its widest word whole.
    double OneLineWidth() const;
    double WidestWordWidth() const;

  private:
    bool _isProp;
    bool _isSelected;
    bool _chosen = false;
    platform::Rect _box;
    std::string _id, _idRep;
    std::string _text; // as given, HTML
    platform::TextFormat _textFormat;
    std::shared_ptr<platform::TextField> _tf;
    double MargeH = 10;
    std::shared_ptr<platform::Node> sprCercle = std::make_shared<platform::Node>();
    PressBinding _press{*this};
};
