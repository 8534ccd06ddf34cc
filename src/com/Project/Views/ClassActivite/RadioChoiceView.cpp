#include "com/Project/Views/ClassActivite/RadioChoiceView.h"

#include "com/Project/Views/KindPieces/ExerciseStyle.h"

RadioChoiceView::RadioChoiceView(std::shared_ptr<pugi::xml_document> xml, const char* buttonName)
    : BaseView(std::move(xml), Consignes::ByIdentifier), _buttonName(buttonName) {}

void RadioChoiceView::ClearQuestion() {
    TabBtRadio.Clear();
    TabTxtProp.clear();
}

void RadioChoiceView::BuildQuestion(const pugi::xml_node& question) {
    const platform::TextFormat format = ExerciseStyle::Text();
    TabTxtProp = MelangeTab(ChoicesOf(question));
    for (const Choice& c : TabTxtProp) {
        // A button keeps its text's natural width until the kind's layout wraps it.
        auto button = std::make_shared<ViewBtRadio>(c.text, format, c.isGood, 0);
        button->setName(_buttonName);
        AddQuestionControl(button);
        TabBtRadio.Add(button);
    }
}

int RadioChoiceView::Grade() {
    return TabBtRadio.Grade() ? 1 : 0;
}

void RadioChoiceView::BuildCorrection() {
    // The first right choice; a question with none shows an empty answer.
    std::string right;
    for (const Choice& c : TabTxtProp)
        if (c.isGood) {
            right = c.text;
            break;
        }
    AddCorrectionText(right);
}

bool RadioChoiceView::GiveRightAnswer(int index) {
    (void)index;
    ToggleLabel::SelectRight(buttons());
    return true;
}
