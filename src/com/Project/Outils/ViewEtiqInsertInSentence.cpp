#include "com/Project/Outils/ViewEtiqInsertInSentence.h"

#include "platform/Events.h"
#include "platform/Unicode.h"

namespace {
// The first character in upper case, all the others in lower case.
std::string capitalised(const std::string& text) {
    const std::u32string t = platform::Unicode::toU32(text);
    if (t.empty()) return {};
    return platform::Unicode::toUpper(platform::Unicode::toUtf8(t[0])) +
           platform::Unicode::toLower(platform::Unicode::toUtf8(std::u32string_view(t).substr(1)));
}
} // namespace

ViewEtiqInsertInSentence::ViewEtiqInsertInSentence(const std::string& text,
                                                   const platform::TextFormat& format, bool background,
                                                   bool isGood, bool selected)
    : _draggable(background), _MajLock(capitalised(text) == text) {
    Create(text, format, background, isGood, selected);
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
