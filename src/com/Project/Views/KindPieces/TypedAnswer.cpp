#include "com/Project/Views/KindPieces/TypedAnswer.h"

#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "com/Project/Views/KindPieces/LetterMarks.h"
#include "com/Project/Views/KindPieces/SentenceText.h"

std::vector<std::string> TypedAnswer::Alternatives(const std::string& list) {
    return SentenceText::Split(list, SentenceText::kAlternative);
}

bool TypedAnswer::IsRight(const std::vector<std::string>& accepted, const std::string& typed) {
    const std::string given = BaseView::trim(typed);
    if (given.empty()) return false;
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
        if (i) out += "\u00A0/ ";
        out += before;
        out += shown[i];
    }
    return out;
}
