#pragma once

#include "platform/drawing/Artwork.h"
#include "platform/scene/Node.h"
#include "platform/scene/Tween.h"

#include <memory>
#include <string>

// The big button of the activity's footer: "Valider", "Suite" or "Menu". It only signals that it
// was released; the footer decides what that means. A change of state folds the old artwork shut
// and unfolds the new one, 0.4 s each, and the button ignores the pointer meanwhile.
//
//   state              | trigger                 | next
//   idle, inactive     | Active()                | idle, active
//   idle, active       | released                | idle, active (EVENT_RELEASE)
//   any                | ChgEtat(s)              | folding (inactive), 0.4 s
//   folding            | tween end               | unfolding "btn"+s+"Rose", 0.4 s
//   unfolding          | tween end               | idle, active
class ViewBtCmd : public platform::Node {
  public:
    static constexpr const char* EVENT_RELEASE = "EVENT_RELEASE";
    static constexpr double kHeight = 97;

    std::string className() const override { return "ViewBtCmd"; }
    void Active();
    void UnActive();
    void ChgEtat(const std::string& state);
    void destructeur();

    const platform::Artwork* artwork() const { return Mc.get(); }
    bool active() const { return _listener.active(); }

  protected:
    void onAddedToStage() override;

  private:
    void unfold();

    std::shared_ptr<platform::Artwork> Mc;
    std::string NextEtat;
    std::shared_ptr<platform::Tween> _tween;
    platform::Subscription _listener;
    bool _built = false;
};
