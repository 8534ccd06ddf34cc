#pragma once

#include "com/Project/Views/ClassActivite/ExerciseHost.h"

#include <vector>

// What the footer asks of the screen that runs the question cycle: where the cycle stands, what
// its counter, score and bullets show, and the steps its command button moves the cycle by. The
// activity screen is the footer's host and gives itself to the footer it creates.
class FooterHost {
  public:
    virtual ~FooterHost() = default;

    // The scale of the screen's bars.
    virtual double GetRatio() const = 0;
    virtual CyclePhase GetPhase() const = 0;
    virtual void SetPhase(CyclePhase phase) = 0;
    // The index of the question shown, -1 before the first.
    virtual int GetIdCurrentQuestion() const = 0;
    // One result per question of the exercise (-1 not yet graded, then 0, 1 or 2); empty before
    // the first question.
    virtual const std::vector<int>& QuestionResults() const = 0;
    virtual bool isLastQuestion() const = 0;
    virtual void NextQuestion() = 0;
    virtual void ShowCorrection() = 0;
    virtual void ShowResume() = 0;
    // Leaves the screen for the rule list: nothing of the footer may be touched afterwards.
    virtual void GoMenu() = 0;
};
