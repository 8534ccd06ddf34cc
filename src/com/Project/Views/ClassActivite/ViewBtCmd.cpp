#include "com/Project/Views/ClassActivite/ViewBtCmd.h"

#include "platform/drawing/ArtLibrary.h"
#include "platform/scene/Events.h"

void ViewBtCmd::onAddedToStage() {
    if (_built) return;
    _built = true;
    Mc = platform::ArtLibrary::instance().create("btnValiderRose");
    addChild(Mc);
}

void ViewBtCmd::Active() {
    if (_listener.active()) return;
    setButtonMode(true);
    _listener =
        listen(platform::events::MOUSE_UP, [this](platform::Event&) { dispatchEvent(EVENT_RELEASE); });
}

void ViewBtCmd::UnActive() {
    setButtonMode(false);
    _listener.reset();
}

void ViewBtCmd::ChgEtat(const std::string& state) {
    NextEtat = state;
    UnActive();
    if (_tween) _tween->stop();
    if (!Mc) return;
    _tween = platform::Tween::to(*Mc, platform::TweenProperty::Height, 10, 400, [this] { unfold(); });
}

void ViewBtCmd::unfold() {
    if (Mc) removeChild(Mc.get());
    Mc = platform::ArtLibrary::instance().create("btn" + NextEtat + "Rose");
    Mc->setHeight(10);
    addChild(Mc);
    _tween = platform::Tween::to(*Mc, platform::TweenProperty::Height, kHeight, 400, [this] {
        _tween.reset();
        Active();
        NextEtat.clear();
    });
}

void ViewBtCmd::destructeur() {
    if (_tween) _tween->stop();
    _tween.reset();
    UnActive();
    if (Mc) removeChild(Mc.get());
    Mc.reset();
}
