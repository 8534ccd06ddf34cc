#include "com/Project/Views/ClassActivite/ViewCorrectSingle.h"

#include "com/Outils/FontManager.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "com/Project/Views/KindPieces/SentenceFlow.h"
#include "com/Project/Views/KindPieces/SentenceText.h"

std::vector<ViewCorrectSingle::Item> ViewCorrectSingle::ItemsOf(const std::string& question) {
    std::vector<Item> out;
    for (const std::string& piece : SentenceText::Split(question, "|")) {
        const bool marked = piece.starts_with("#");
        out.push_back({marked ? piece.substr(1) : piece, marked});
    }
    return out;
}

ViewCorrectSingle::ViewCorrectSingle(std::shared_ptr<pugi::xml_document> xml)
    : BaseView(std::move(xml), Consignes::ByIdentifier) {
    correctionPlacement = CorrectionPlacement::CentredOnStage;
}

void ViewCorrectSingle::ClearQuestion() {
    TabBtRadio.Clear();
    TabTxtProp.clear();
}

void ViewCorrectSingle::BuildQuestion(const pugi::xml_node& question) {
    const platform::TextFormat format = ExerciseStyle::Text();
    TabTxtProp = MelangeTab(ItemsOf(question.text().get()));
    for (const Item& item : TabTxtProp) {
        // Items keep their natural width: they are never wrapped.
        auto button = std::make_shared<ViewBtRadio>(item.text, format, item.isGood, 0);
        button->setName("item");
        button->setScale(Ratio);
        addChild(button);
        button->Active();
        TabBtRadio.Add(button);
        AddControl(button);
    }
}

int ViewCorrectSingle::Grade() {
    return TabBtRadio.Grade() ? 1 : 0;
}

void ViewCorrectSingle::BuildCorrection() {
    std::string right;
    for (const Item& item : TabTxtProp)
        if (item.isGood) {
            right = item.text;
            break;
        }
    platform::TextFormat green = ExerciseStyle::Text(ExerciseStyle::kCorrectionGreen);
    green.align = platform::Align::Center;
    AddCorrectionField(FontManager::getInstance().getTextFieldTF(right, 1000, -1, &green));
}

void ViewCorrectSingle::LayoutQuestion() {
    const auto& buttons = TabBtRadio.buttons();
    std::vector<FlowUnit> units;
    for (const auto& b : buttons) {
        // Measured at full size: the last layout may have drawn it smaller.
        b->setScale(Ratio);
        units.push_back(
            FlowUnit{.width = b->width(), .height = b->height(), .spaceAfter = MargeH, .control = true});
    }
    FlowSettings s;
    s.left = MargeH;
    s.right = largeurMax;
    s.top = posY;
    s.rowGap = MargeV;
    s.endGap = 2 * MargeV;
    s.wholeSteps = true;
    // An item wider than the line is drawn smaller to fit it.
    FlowRows(buttons, units, s);
}

bool ViewCorrectSingle::GiveRightAnswer(int index) {
    (void)index;
    for (const auto& b : buttons())
        if (b->isGood()) b->selected(true);
    return true;
}
