#pragma once

#include "lib/ui/scroll/mobile/ScrollController.h"
#include "platform/scene/Node.h"

#include <functional>
#include <memory>

// What the app root requires of each of its screens: to lay itself out again from the stage's
// current size, and to tear itself down before it is dropped. Screens also share the way they
// scroll content taller than the space between their bars.
class Screen : public platform::Node {
  public:
    virtual void Resize() = 0;
    virtual void destructeur() = 0;

    // The interface scale the screen was built at.
    double Ratio = 1;

  protected:
    // The first time the screen reaches the stage it builds itself: true then, having taken the
    // app's interface scale into Ratio (1 without an app), and false every time after.
    bool BuildsNow();
    bool Built() const { return _built; }

    // Detaches and drops the controller of the last layout, if any.
    static void DetachScroll(std::unique_ptr<ScrollController>& controller);
    // A new controller scrolling the content up and down within the viewport of the container
    // (from the content's top), calling back at every move of the finger and when it is lifted.
    static std::unique_ptr<ScrollController>
    AttachScroll(const platform::NodePtr& content, const platform::NodePtr& container,
                 const platform::Rect& viewport, std::function<void()> onMove, std::function<void()> onStop);

  private:
    bool _built = false;
};
