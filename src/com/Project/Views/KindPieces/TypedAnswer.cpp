/*
 * Grades typed gaps and prepares what their correction shows. A gap's box and its accepted forms
 * share one index, and the loops over both stop at the shorter list. GradeAll runs IsRight on each
 * pair and hands the failures to MarkWrong, while TypeFirst and AnswersOf use the same pairing to
 * fill a box or look up its forms.
 */
#include "com/Project/Views/KindPieces/TypedAnswer.h"

#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "com/Project/Views/KindPieces/LetterMarks.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "platform/scene/Stage.h"

std::vector<std::string> TypedAnswer::Alternatives(const std::string& list) {
    return SentenceText::Split(list, SentenceText::kAlternative);
}

bool TypedAnswer::IsRight(const std::vector<std::string>& accepted, const std::string& typed) {
    const std::string given = BaseView::trim(typed);
    // Splitting an empty list yields one empty form, so without this test a blank box could count
    // as right.
    if (given.empty()) return false;
    // Only the typed text is trimmed; the comparison is then exact, so case counts.
    for (const auto& a : accepted)
        if (given == a) return true;
    return false;
}

void TypedAnswer::MarkWrong(platform::TextField& box, const std::vector<std::string>& accepted) {
    LetterMarks::MarkBox(box, accepted);
    // A graded answer longer than its box shows from its start.
    box.setCaretIndex(0);
    box.setTextFormat(ExerciseStyle::Colour(ExerciseStyle::kWrongRed));
    box.setDefaultTextFormat(ExerciseStyle::Colour(ExerciseStyle::kWrongRed));
}

std::string TypedAnswer::Shown(const std::vector<std::string>& accepted, const std::string& before) {
    std::string out;
    const std::vector<std::string> shown = SentenceText::ShownForms(accepted);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Forms "a" and "b" with before "x " give "x a / x b"; the no-break space keeps the slash
        // beside the form it follows.
        if (i) out += "\u00A0/ ";
        out += before;
        out += shown[i];
    }
    return out;
}

int TypedAnswer::GradeAll(platform::Stage* stage, const Boxes& boxes, const Accepted& accepted) {
    if (stage)
        for (const auto& box : boxes)
            if (stage->focus() == box) stage->setFocus(nullptr);
    std::size_t right = 0;
    for (std::size_t g = 0; g < boxes.size() && g < accepted.size(); ++g) {
        if (IsRight(accepted[g], boxes[g]->text())) {
            ++right;
            continue;
        }
        MarkWrong(*boxes[g], accepted[g]);
    }
    // Full success is measured against the boxes: with three boxes but two accepted lists, two
    // right answers still pass false.
    return BaseView::ResultOf(right == boxes.size(), right);
}

void TypedAnswer::TypeFirst(const Boxes& boxes, const Accepted& accepted) {
    for (std::size_t g = 0; g < boxes.size() && g < accepted.size(); ++g)
        if (!accepted[g].empty()) boxes[g]->setText(accepted[g].front());
}

std::optional<std::vector<std::string>> TypedAnswer::AnswersOf(const platform::Node* box, const Boxes& boxes,
                                                               const Accepted& accepted) {
    // A null box ends the loop at once and gives nothing, as an unknown box does.
    for (std::size_t g = 0; box && g < boxes.size() && g < accepted.size(); ++g)
        if (boxes[g].get() == box) return accepted[g];
    return std::nullopt;
}
