#include "com/Project/Check/AnswerKey.h"

bool AnswerKey::GiveRight(BaseView& view, int index) {
    if (index < 0 || index >= view.GetNbQuestion()) return false;
    return view.GiveRightAnswer(index);
}

bool AnswerKey::EmptyIsRight(const BaseView& view, int index) {
    if (index < 0 || index >= view.GetNbQuestion()) return false;
    return view.EmptyAnswerIsRight(index);
}
