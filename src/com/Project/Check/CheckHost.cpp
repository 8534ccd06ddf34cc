#include "com/Project/Check/CheckHost.h"

#include "com/Project/Check/AnswerKey.h"

double CheckHost::GetScore() const {
    double s = 0;
    for (const auto& [result, points] : scores)
        s += points;
    return s;
}

int CheckHost::Play(BaseView& view, int index, bool answered) {
    phase = CyclePhase::Question;
    view.NextQuestion(index);
    view.Resize(1000, 1500);
    if (answered) AnswerKey::GiveRight(view, index);
    phase = CyclePhase::Correction;
    scores.clear();
    view.ShowCorrection();
    return scores.empty() ? -1 : scores.back().first;
}
