#include "com/Project/Views/ClassActivite/ViewChoixRadio.h"

#include "com/Outils/FontManager.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"

std::vector<ViewChoixRadio::Proposal> ViewChoixRadio::ProposalsOf(const pugi::xml_node& question) {
    std::vector<Proposal> out;
    for (pugi::xml_node p : question.children("proposal"))
        out.push_back({p.text().get(), std::string(p.attribute("isGood").value()) == "true"});
    return out;
}

ViewChoixRadio::ViewChoixRadio(std::shared_ptr<pugi::xml_document> xml)
    : BaseView(std::move(xml), Consignes::ByIdentifier) {}

void ViewChoixRadio::ClearQuestion() {
    TabBtRadio.Clear();
    TabTxtProp.clear();
}

void ViewChoixRadio::BuildQuestion(const pugi::xml_node& question) {
    const platform::TextFormat format = ExerciseStyle::Text();
    TabTxtProp = MelangeTab(ProposalsOf(question));
    for (const Proposal& p : TabTxtProp) {
        auto button = std::make_shared<ViewBtRadio>(p.text, format, p.isGood, 0);
        button->setName("proposition");
        button->setScale(Ratio);
        addChild(button);
        button->Active();
        TabBtRadio.Add(button);
        AddControl(button);
    }
}

int ViewChoixRadio::Grade() {
    return TabBtRadio.Grade() ? 1 : 0;
}

void ViewChoixRadio::BuildCorrection() {
    // The first right proposal; a question with none shows an empty answer.
    std::string right;
    for (const Proposal& p : TabTxtProp)
        if (p.isGood) {
            right = p.text;
            break;
        }
    const platform::TextFormat green = ExerciseStyle::Text(ExerciseStyle::kCorrectionGreen);
    AddCorrectionField(FontManager::getInstance().getTextFieldTF(right, 1000, -1, &green));
}

void ViewChoixRadio::LayoutQuestion() {
    for (const auto& b : TabBtRadio.buttons()) {
        b->Resize(largeurMax / Ratio - MargeH);
        b->setPosition(MargeH, posY);
        AddToPosY(b->height() + MargeV);
    }
    AddToPosY(MargeV);
}

bool ViewChoixRadio::GiveRightAnswer(int index) {
    (void)index;
    for (const auto& b : buttons())
        if (b->isGood()) b->selected(true);
    return true;
}
