#pragma once

#include "com/Project/Outils/PressBinding.h"
#include "platform/scene/Node.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <cstdint>
#include <memory>
#include <string>

// A word or group of words in a small white box: a tile (framed in light grey, 5 units of room
// on every side) or a plain word (no frame, as high as a tile, so that both stand on one line).
class BaseEtiq : public platform::Node {
  public:
    BaseEtiq() = default;
    std::string className() const override { return "BaseEtiq"; }

    // The one construction step: the text field from the text (HTML) and the look.
    void Create(const std::string& text, const platform::TextFormat& format, bool background = false,
                bool isGood = true, bool selected = false);

    // A press flips the selection and signals a change.
    virtual void Active();
    virtual void UnActive();

    // The selected state; a selected label shows it (SelectionLook): the tile kinds select a tile
    // by a tap, to put it where the next tap shows.
    bool selected() const { return _isSelected; }
    void selected(bool on);
    bool isGood() const { return _isGood; }
    // The text as the field shows it.
    std::string GetText() const;
    // Replaces the text as plain text and redraws the look.
    void SetText(const std::string& text);
    bool GetBackground() const { return _background; }
    void SetBackground(bool tile);
    void SetColor(std::uint32_t rgb);

    std::shared_ptr<platform::TextField> field() const { return _tf; }

  private:
    void drawFd();

    PressBinding _press{*this};
    bool _toggleDeclared = false;
    bool _isGood = true;
    bool _isSelected = false;
    platform::TextFormat _format;
    std::shared_ptr<platform::TextField> _tf;
    bool _background = false;
};
