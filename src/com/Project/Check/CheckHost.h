#pragma once

#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/Project/Views/ClassActivite/ExerciseHost.h"

#include <string>
#include <utility>
#include <vector>

// The host of an exercise view played alone, by the content check and by the tests of a kind: the
// scale and the phase it is told, and a record of what the view calls (the results it reports,
// the score string of its summary, the scrolling hooks). Texts keep no phonetic markup.
class CheckHost : public ExerciseHost {
  public:
    double ratio = 1;
    CyclePhase phase = CyclePhase::Question;
    std::vector<std::pair<int, double>> scores;
    // The score string the summary last stored; empty before a summary.
    std::string storedScore;
    int scrollUpdates = 0, locks = 0, unlocks = 0;

    double GetRatio() const override { return ratio; }
    CyclePhase GetPhase() const override { return phase; }
    void updateScore(int result, double points) override { scores.emplace_back(result, points); }
    void UpadteScroll() override { ++scrollUpdates; }
    void LockScroll() override { ++locks; }
    void UnLockScroll() override { ++unlocks; }
    double GetScore() const override;
    int GetIdCurrentQuestion() const override { return static_cast<int>(scores.size()) - 1; }
    void StoreRuleScore(const std::string& score) override { storedScore = score; }
    std::string FormatTextPhono(const std::string& text) const override { return text; }

    // Plays one question of the view it hosts (`index` in the view's play order), given its own
    // right answer or left as shown, and returns what the kind graded (0, 1, 2; -1 for nothing).
    int Play(BaseView& view, int index, bool answered);
};
