#pragma once

#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/Project/Views/Footer.h"
#include "com/Project/Views/Header.h"
#include "com/Project/Views/Screen.h"
#include "lib/ui/scroll/mobile/ScrollController.h"
#include "platform/FileLoader.h"

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

// The screen on which one rule is played: it loads the rule's exercise file, creates the exercise
// view of the rule's kind between the header and the footer, and runs the question cycle
// (question, correction, next question, summary) keeping the score and each question's result.
class Activite : public Screen {
  public:
    explicit Activite(int idRegle) : _idRegle(idRegle) {}
    std::string className() const override { return "Activite"; }
    void Resize() override;
    void destructeur() override;

    // --- for the footer ---
    void NextQuestion();
    void ShowCorrection();
    void SetPhase(const std::string& phase) { Phase = phase; }
    bool isLastQuestion() const;
    void ShowResume();
    void GoMenu();
    int GetIdCurrentQuestion() const { return IdcurrentQuestion; }

    // --- for the exercise view ---
    void updateScore(int result, double points);
    double GetScore() const { return _score; }
    int GetIdRegle() const { return _idRegle; }
    static std::string FormatTextPhono(const std::string& text);
    void UpadteScroll();
    void LockScroll();
    void UnLockScroll();

    const std::shared_ptr<BaseView>& view() const { return Mc; }
    ScrollController* scrollController() const { return McScrollBar.get(); }

    double Ratio = 1;
    std::string Phase;
    std::vector<int> _maxQuestions;

  protected:
    void onAddedToStage() override;

  private:
    void onLoaded(std::shared_ptr<pugi::xml_document> doc);
    void showWithoutExercise(const std::string& title);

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
    platform::FileLoader _loader;
    std::string _ruleTitle;
    bool _built = false;
};
