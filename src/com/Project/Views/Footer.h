#pragma once

#include "com/Project/Views/ClassActivite/ViewBtCmd.h"
#include "platform/Node.h"
#include "platform/TextField.h"

#include <memory>
#include <string>

class Activite;

// The bar across the bottom of the activity screen: the question counter on the left, the
// command button in the middle, and on the right the running score above one bullet per
// question. Each release of the command button moves the question cycle on:
//
//   Phase        | on release                                               | button
//   "Question"   | ShowCorrection(); "EndGame" after the last question      | "Suite"
//   "Correction" | NextQuestion()                                           | "Valider"
//   "EndGame"    | ShowResume(); "GoMenu"                                   | "Menu"
//   "GoMenu"     | GoMenu(): back to the rule list                          |
//   other        | nothing                                                  |
class Footer : public platform::Node {
  public:
    std::string className() const override { return "Footer"; }
    void SetNoQuest(int index);
    void SetScore(double score, bool visible = true);
    void ScrollActif();
    void ScrollInActif();
    void Resize();
    void destructeur();

    double barHeight() const { return 60 * Ratio; }
    // How far above the stage's bottom the footer reaches: its bar and the command button that
    // stands on it.
    double reach() const;
    // The number written for a score: whole numbers without decimals, a decimal comma otherwise.
    static std::string FormatScore(double score);

  protected:
    void onAddedToStage() override;

  private:
    Activite* host() const;
    void onRelease();
    void DrawBullets();

    double Ratio = 1;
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
