#include "com/Project/Outils/ViewAreaInsertInCorrect.h"

ViewAreaInsertInCorrect::ViewAreaInsertInCorrect(std::function<double()> ratio, const std::string& text,
                                                 const platform::TextFormat& format)
    : _ratio(std::move(ratio)), _format(format) {
    CreateEtiq(text, _format);
    OrganiseEtiq();
    drawFd();
}

void ViewAreaInsertInCorrect::CreateEtiq(const std::string& text, const platform::TextFormat& format,
                                         std::size_t index) {
    auto label = std::make_shared<ViewEtiqInsertInSentence>(text, format, false);
    label->Active();
    label->setScale(_ratio ? _ratio() : 1);
    index = std::min(index, TabElt.size());
    addChildAt(label, index);
    TabElt.insert(TabElt.begin() + static_cast<std::ptrdiff_t>(index), label);
}

std::string ViewAreaInsertInCorrect::GetText() const {
    std::string out;
    for (std::size_t i = 0; i < TabElt.size(); ++i) {
        if (i) out += ' ';
        out += TabElt[i]->GetText();
    }
    return out;
}

bool ViewAreaInsertInCorrect::empty() const {
    return TabElt.size() == 1 && !TabElt[0]->draggable() && TabElt[0]->GetText() == kPlaceholder;
}

void ViewAreaInsertInCorrect::addEtiq(const Label& label, std::size_t index) {
    // Only the placeholder goes: a learner's tile may read "..." too.
    if (index == 0 && empty()) {
        removeChild(TabElt[0].get());
        TabElt.clear();
    }
    index = std::min(index, TabElt.size());
    addChildAt(label, index);
    TabElt.insert(TabElt.begin() + static_cast<std::ptrdiff_t>(index), label);
    label->SetBackground(false);
    OrganiseEtiq();
    drawFd();
}

void ViewAreaInsertInCorrect::RemoveEtiq(const ViewEtiqInsertInSentence* label) {
    std::erase_if(TabElt, [&](const Label& l) { return l.get() == label; });
    if (TabElt.empty()) CreateEtiq(kPlaceholder, _format);
    OrganiseEtiq();
    drawFd();
}

void ViewAreaInsertInCorrect::OrganiseEtiq() {
    double x = 5;
    for (const auto& l : TabElt) {
        l->setPosition(x, 0);
        x += l->width() + 5;
    }
}

void ViewAreaInsertInCorrect::drawFd() {
    auto& g = graphics();
    g.clear();
    if (TabElt.empty()) return;
    const auto& last = TabElt.back();
    g.lineStyle(2, 0xCCCCCC);
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(0, -1, last->x() + last->width() + 5, last->height() + 5, 5);
    g.endFill();
}
