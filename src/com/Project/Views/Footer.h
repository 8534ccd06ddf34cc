#pragma once

#include "com/Project/Views/ClassActivite/ViewBtCmd.h"
#include "com/Project/Views/FooterHost.h"
#include "platform/scene/Node.h"
#include "platform/text/TextField.h"

#include <memory>
#include <string>

// The bar across the bottom of the activity screen, given the screen it serves (its FooterHost)
// when it is created: the question counter on the left, the
// command button in the middle, and on the right the running score above one bullet per
// question. Each release of the command button moves the question cycle on:
//
//   Phase        | on release                                               | button
//   "Question"   | ShowCorrection(); "EndGame" after the last question      | "Suite"
//   "Correction" | NextQuestion()                                           | "Valider"
//   "EndGame"    | ShowResume(); "GoMenu"                                   | "Menu"
//   "GoMenu"     | GoMenu(): back to the rule list                          |
//   other        | nothing                                                  |
//
// On a phone held sideways the footer takes its compact form (BarScale): a higher bar that holds
// the command button within its own height, between the counter and the score box.
class Footer : public platform::Node {
  public:
    explicit Footer(FooterHost& host) : _host(host) {}
    std::string className() const override { return "Footer"; }
    void SetNoQuest(int index);
    void SetScore(double score, bool visible = true);
    void ScrollActif();
    void ScrollInActif();
    void Resize();
    void destructeur();

    double barHeight() const { return _barHeight; }
    // How far above the stage's bottom the footer reaches: its bar and the command button that
    // stands on it (or within it, in the compact form).
    double reach() const;
    bool compact() const { return _compact; }
    // The number written for a score: whole numbers without decimals, a decimal comma otherwise.
    static std::string FormatScore(double score);

  protected:
    void onAddedToStage() override;

  private:
    void onRelease();
    void DrawBullets();
    // Where the command button's centre goes across the bar in the compact form: the middle,
    // or nearer whichever side leaves it room between the counter and the score box.
    double CompactButtonX(double W) const;

    FooterHost& _host;
    double Ratio = 1;
    // The scale of the bar's parts, its height and the score box's height in its own units, as
    // laid out for the current stage.
    double _scale = 1;
    double _barHeight = 60;
    double _boxHeight = 60;
    bool _compact = false;
    std::shared_ptr<platform::Node> fd;
    std::shared_ptr<platform::Node> McScore;
    std::shared_ptr<platform::TextField> _tfNumQuest;
    std::shared_ptr<platform::TextField> _tfScore;
    int _noQuestion = 0;
    std::shared_ptr<ViewBtCmd> BtCmd;
    std::shared_ptr<platform::Node> _spBullets;
    platform::Subscription _releaseListener;
    platform::Subscription _liftListener;
    platform::Subscription _enterListener;
    bool _built = false;
};
