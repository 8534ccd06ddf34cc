#pragma once

#include <string>

// The phase of the question cycle. The footer's command button moves it on:
//   None (before the first question) -> Question -> Correction -> Question ... ;
//   after the last question's correction EndGame, then GoMenu once the summary shows.
enum class CyclePhase { None, Question, Correction, EndGame, GoMenu };

// The phase's name as the cycle's table writes it ("Question", ...; "" before the first).
const char* PhaseName(CyclePhase phase);

// What an exercise view asks of the screen that hosts it: the scale and the phase, the recording
// of each graded question, the scrolling of its content, what the summary reads and where its
// score is kept, and the phonetic markup of its texts. The activity screen is the host; tests can give a view
// a host of their own.
class ExerciseHost {
  public:
    virtual ~ExerciseHost() = default;

    virtual double GetRatio() const = 0;
    virtual CyclePhase GetPhase() const = 0;
    // Records the current question's result (0 wrong, 1 right, 2 partly right) and its points.
    virtual void updateScore(int result, double points) = 0;
    // Called once a question, a correction or the summary is laid out.
    virtual void UpadteScroll() = 0;
    // Called when the question's content changed height while it is answered (a tile put in the
    // sentence): the scrolling follows it and stays where it is.
    virtual void ContentResized() {}
    // Around a drag of the view's own, so that the drag does not scroll the content.
    virtual void LockScroll() = 0;
    virtual void UnLockScroll() = 0;
    virtual double GetScore() const = 0;
    virtual int GetIdCurrentQuestion() const = 0;
    // Keeps the score string the summary shows ("7/10") as the current rule's result of this run.
    virtual void StoreRuleScore(const std::string& score) = 0;
    virtual std::string FormatTextPhono(const std::string& text) const = 0;
    // How much of the bottom of the view's room something of the host stands over (the command
    // button above the footer), in stage pixels.
    virtual double CoveredBottom() const { return 0; }
};
