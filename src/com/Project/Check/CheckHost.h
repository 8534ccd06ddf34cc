#pragma once

#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/Project/Views/ClassActivite/ExerciseHost.h"

#include <utility>
#include <vector>

// The host of an exercise view played alone by the content check: scale 1, the phase it is
// told, and the results the view reports.
class CheckHost : public ExerciseHost {
  public:
    CyclePhase phase = CyclePhase::Question;
    std::vector<std::pair<int, double>> scores;

    double GetRatio() const override { return 1; }
    CyclePhase GetPhase() const override { return phase; }
    void updateScore(int result, double points) override { scores.emplace_back(result, points); }
    void UpadteScroll() override {}
    void LockScroll() override {}
    void UnLockScroll() override {}
    double GetScore() const override;
    int GetIdCurrentQuestion() const override { return static_cast<int>(scores.size()) - 1; }
    int GetIdRegle() const override { return 0; }
    std::string FormatTextPhono(const std::string& text) const override { return text; }

    // Plays one question of the view it hosts (`index` in the view's play order), given its own
    // right answer or left as shown, and returns what the kind graded (0, 1, 2; -1 for nothing).
    int Play(BaseView& view, int index, bool answered);
};
