#include "com/Project/Views/Screen.h"

#include "com/App.h"

bool Screen::BuildsNow() {
    if (_built) return false;
    _built = true;
    App* app = App::getInstance();
    Ratio = app ? app->RatioBar : 1;
    return true;
}

void Screen::DetachScroll(std::unique_ptr<ScrollController>& controller) {
    if (!controller) return;
    controller->removeScrollControll();
    controller.reset();
}

std::unique_ptr<ScrollController> Screen::AttachScroll(const platform::NodePtr& content,
                                                       const platform::NodePtr& container,
                                                       const platform::Rect& viewport,
                                                       std::function<void()> onMove,
                                                       std::function<void()> onStop) {
    auto controller = std::make_unique<ScrollController>();
    controller->horizontalScrollingEnabled = false;
    controller->addScrollControll(content, container, viewport);
    controller->addEventListener(ScrollController::SCROLL_MOUSE_MOVE,
                                 [onMove = std::move(onMove)](platform::Event&) { onMove(); });
    controller->addEventListener(ScrollController::SCROLL_STOP,
                                 [onStop = std::move(onStop)](platform::Event&) { onStop(); });
    return controller;
}
