#pragma once

#include "com/Project/Outils/BaseEtiq.h"

#include <string>

// The word tile of the drag-and-drop kinds. Made as a tile it can be dragged: a press signals the
// start of a drag, the lift (on it or elsewhere) its end; made plain it is a fixed word that
// never reacts. It also knows whether its text was written with a capital initial and the rest in
// small letters (the capital lock), which keeps a proper noun's capital inside a sentence.
class ViewEtiqInsertInSentence : public BaseEtiq {
  public:
    static constexpr const char* EVENT_STARTDRAG = "EVENT_STARTDRAG";
    static constexpr const char* EVENT_STOPDRAG = "EVENT_STOPDRAG";

    ViewEtiqInsertInSentence(const std::string& text, const platform::TextFormat& format,
                             bool background = false, bool isGood = true, bool selected = false);
    std::string className() const override { return "ViewEtiqInsertInSentence"; }
    // A word of the sentence, which a tile is put beside: a bare label named "mot", at the scale.
    static std::shared_ptr<ViewEtiqInsertInSentence> Word(const std::string& html,
                                                          const platform::TextFormat& format, double scale);

    // Only a label made as a tile listens, whatever its look is now.
    void Active() override;
    void UnActive() override;
    bool draggable() const { return _draggable; }
    bool GetMajLock() const { return _MajLock; }

  private:
    bool _draggable;
    bool _MajLock;
    PressBinding _drag{*this};
};
