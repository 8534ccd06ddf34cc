/*
 * Turns pointer events on a tile into signals for the start and the end of a drag, and dims the
 * tile in between. The handlers are bound for every label, but Active switches them on only for
 * one made with a background. Moving the tile is not done here.
 */
#include "com/Project/Outils/ViewEtiqInsertInSentence.h"

#include "platform/scene/Events.h"
#include "platform/text/Unicode.h"

ViewEtiqInsertInSentence::ViewEtiqInsertInSentence(const std::string& text,
                                                   const platform::TextFormat& format, bool background,
                                                   bool isGood, bool selected)
    : _draggable(background), _MajLock(platform::Unicode::capitalized(text) == text) {
    Create(text, format, background, isGood, selected);
    // Shared by the lift on the tile and the lift outside it; the opacity is back before listeners
    // hear the signal.
    auto stop = [this](platform::Event&) {
        setAlpha(1);
        dispatchEvent(EVENT_STOPDRAG);
    };
    _drag.On(platform::events::MOUSE_DOWN, [this](platform::Event&) {
        setAlpha(0.5);
        dispatchEvent(EVENT_STARTDRAG);
    });
    _drag.On(platform::events::MOUSE_UP, stop);
    _drag.On(platform::events::RELEASE_OUTSIDE, stop);
    // A gesture cancelled (the screen turning) leaves no half-transparent tile behind; its owner
    // hears the cancel and puts the tile back.
    _drag.On(platform::events::POINTER_CANCEL, [this](platform::Event&) { setAlpha(1); });
}

void ViewEtiqInsertInSentence::Active() {
    if (_draggable) _drag.Active();
}

void ViewEtiqInsertInSentence::UnActive() {
    _drag.UnActive();
}

std::shared_ptr<ViewEtiqInsertInSentence>
ViewEtiqInsertInSentence::Word(const std::string& html, const platform::TextFormat& format, double scale) {
    auto word = std::make_shared<ViewEtiqInsertInSentence>(html, format, false);
    word->setName("mot");
    word->Active();
    word->setScale(scale);
    return word;
}
