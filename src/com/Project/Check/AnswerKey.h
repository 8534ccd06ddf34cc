#pragma once

#include "com/Project/Views/ClassActivite/BaseView.h"

// Gives the question that a view shows its own right answer, as the learner would give it: each
// kind gives its own from what its parser reads in the file (the typed kinds type each gap's first
// accepted answer, the choice kinds pick the right proposal, the marking kinds strike or
// capitalise the words the file marks, the drag kinds put each tile in its place and the matching
// joins each pair). The key only keeps the question within the view's own. The content check
// grades the answer with the kind's own grading, and the tests play rules with it.
class AnswerKey {
  public:
    // `index`: the question shown, in the view's play order. False for a view of no known kind, or
    // an index outside its questions.
    static bool GiveRight(BaseView& view, int index);
    // Whether an answer left as the question shows it is right for the kind: a sentence with no
    // word to strike, a sentence whose choices are all right, a sentence with no capital to give;
    // tiles to order, which may come shuffled into their own order.
    static bool EmptyIsRight(const BaseView& view, int index);
};
