#pragma once

#include "com/Project/Views/AccentBar.h"
#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/Project/Views/Footer.h"
#include "com/Project/Views/FooterHost.h"
#include "com/Project/Views/Header.h"
#include "com/Project/Views/Screen.h"
#include "lib/ui/scroll/mobile/ScrollController.h"
#include "platform/system/FileLoader.h"

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

// The screen on which one rule is played: it loads the rule's exercise file, creates the exercise
// view of the rule's kind between the header and the footer, and runs the question cycle
// (question, correction, next question, summary) keeping the score and each question's result.
class Activite : public Screen, public ExerciseHost, public FooterHost {
  public:
    explicit Activite(int idRegle) : _idRegle(idRegle) {}
    std::string className() const override { return "Activite"; }
    void Resize() override;
    void destructeur() override;

    // --- for the footer and the exercise view ---
    double GetRatio() const override { return Ratio; }
    CyclePhase GetPhase() const override { return Phase; }
    int GetIdCurrentQuestion() const override { return IdcurrentQuestion; }

    // --- for the footer ---
    void NextQuestion() override;
    void ShowCorrection() override;
    void SetPhase(CyclePhase phase) override { Phase = phase; }
    const std::vector<int>& QuestionResults() const override { return _maxQuestions; }
    bool isLastQuestion() const override;
    void ShowResume() override;
    void GoMenu() override;

    // --- for the exercise view ---
    void updateScore(int result, double points) override;
    double GetScore() const override { return _score; }
    void StoreRuleScore(const std::string& score) override;
    std::string FormatTextPhono(const std::string& text) const override;
    void UpadteScroll() override;
    double CoveredBottom() const override { return ButtonClearance(); }
    void ContentResized() override;
    void LockScroll() override;
    void UnLockScroll() override;

    int GetIdRegle() const { return _idRegle; }
    const std::shared_ptr<BaseView>& view() const { return Mc; }
    // The accent keys, shown while an answer box has the focus; none for the kinds without.
    const std::shared_ptr<AccentBar>& accentBar() const { return McAccents; }
    ScrollController* scrollController() const { return McScrollBar.get(); }
    const std::shared_ptr<Header>& header() const { return McHeader; }
    const std::shared_ptr<Footer>& footer() const { return McFooter; }

    CyclePhase Phase = CyclePhase::None;
    std::vector<int> _maxQuestions;

  protected:
    void onAddedToStage() override;

  private:
    void onLoaded(std::shared_ptr<pugi::xml_document> doc);
    void showWithoutExercise(const std::string& title);
    // The bottom of the space the content scrolls in: above the accent bar while it shows,
    // otherwise above the footer.
    double ContentBottom() const;
    // Brings the question's first control into view, once, after the question starts: as soon as
    // its content has a scrolling, until the answer is checked.
    void RevealFirstControl();
    bool _revealFirstControl = false;
    // The screen lays its parts out itself: the view's own word on its height waits for the end.
    bool _inLayout = false;
    // The scrolling follows the content's new height once the gesture under way has ended.
    void FitScrollToContent();
    // The content's measured extent, lengthened by the room under the command button.
    void FitContentRect();
    platform::Subscription _contentFrame;
    // How far the command button stands above the footer's bar, into the content's space, when
    // nothing else covers that part.
    double ButtonClearance() const;
    // Whether the content, with the end it needs clear of the button, is taller than its space.
    bool ContentScrolls() const;
    // The accent bar follows the focus, the phone's keyboard and the stage's size; done at the
    // next frame, once the tap or the change that moved the focus is over.
    void ScheduleAccentBar();
    void UpdateAccentBar();

    std::shared_ptr<Header> McHeader;
    std::shared_ptr<Footer> McFooter;
    int _idRegle;
    std::shared_ptr<pugi::xml_document> _xml;
    double MargeH = 25;
    double MargeV = 25;
    std::string ClassnameAct;
    std::unique_ptr<ScrollController> McScrollBar;
    bool ScrollIsActive = false;
    int IdcurrentQuestion = -1;
    double _score = 0;
    std::shared_ptr<BaseView> Mc;
    std::shared_ptr<platform::Node> McContentAct;
    std::shared_ptr<AccentBar> McAccents;
    // The bottom of the content's space the scrolling was last fitted to.
    double _scrollBottom = 0;
    platform::Subscription _focusIn, _focusOut, _keyboard, _accentFrame;
    platform::FileLoader _loader;
    std::string _ruleTitle;
};
