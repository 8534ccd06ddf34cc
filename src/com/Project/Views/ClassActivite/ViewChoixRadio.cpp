#include "com/Project/Views/ClassActivite/ViewChoixRadio.h"

std::vector<ViewChoixRadio::Proposal> ViewChoixRadio::ProposalsOf(const pugi::xml_node& question) {
    std::vector<Proposal> out;
    for (pugi::xml_node p : question.children("proposal"))
        out.push_back({p.text().get(), std::string(p.attribute("isGood").value()) == "true"});
    return out;
}

ViewChoixRadio::ViewChoixRadio(std::shared_ptr<pugi::xml_document> xml)
    : RadioChoiceView(std::move(xml), "proposition") {}

void ViewChoixRadio::LayoutQuestion() {
    for (const auto& b : buttons()) {
        b->Resize(largeurMax / Ratio - MargeH);
        b->setPosition(MargeH, posY);
        AddToPosY(b->height() + MargeV);
    }
    AddToPosY(MargeV);
}
