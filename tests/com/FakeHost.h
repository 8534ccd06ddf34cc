/*
 * Answers an exercise view from plain fields and records its calls, so a test can set the ratio or
 * the phase, drive the view and then read the scores and compare the scroll locks with the
 * unlocks.
 */
#pragma once

#include "com/Project/Views/ClassActivite/ExerciseHost.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A host for an exercise view on its own: it records what the view calls.
struct FakeHost : ExerciseHost {
    double ratio = 1;
    CyclePhase phase = CyclePhase::Question;
    std::vector<std::pair<int, double>> scores;
    int scrollUpdates = 0, locks = 0, unlocks = 0;

    double GetRatio() const override { return ratio; }
    CyclePhase GetPhase() const override { return phase; }
    void updateScore(int result, double points) override { scores.emplace_back(result, points); }
    void UpadteScroll() override { ++scrollUpdates; }
    void LockScroll() override { ++locks; }
    void UnLockScroll() override { ++unlocks; }
    double GetScore() const override {
        double s = 0;
        for (const auto& [result, points] : scores)
            s += points;
        return s;
    }
    // Follows from the recorded scores: -1 before the first one, 0 after it, 1 after two.
    int GetIdCurrentQuestion() const override { return static_cast<int>(scores.size()) - 1; }
    int GetIdRegle() const override { return 0; }
    // The tilde lets a test tell formatted text from raw text.
    std::string FormatTextPhono(const std::string& text) const override { return "~" + text; }
};

} // namespace testing_support
