#include "com/Project/Views/ClassActivite/ViewCorrectSingle.h"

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
    : RadioChoiceView(std::move(xml), "item") {
    correctionPlacement = CorrectionPlacement::CentredOnStage;
}

void ViewCorrectSingle::LayoutQuestion() {
    std::vector<FlowUnit> units;
    for (const auto& b : buttons()) {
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
    FlowRows(buttons(), units, s);
}
