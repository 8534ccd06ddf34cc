#include "com/Project/Check/AnswerKey.h"

#include "com/Project/Views/ClassActivite/SentenceText.h"
#include "com/Project/Views/ClassActivite/ViewAsso.h"
#include "com/Project/Views/ClassActivite/ViewChoixRadio.h"
#include "com/Project/Views/ClassActivite/ViewCorrect.h"
#include "com/Project/Views/ClassActivite/ViewCorrectMultiple.h"
#include "com/Project/Views/ClassActivite/ViewCorrectSingle.h"
#include "com/Project/Views/ClassActivite/ViewEmpty.h"
#include "com/Project/Views/ClassActivite/ViewField.h"
#include "com/Project/Views/ClassActivite/ViewFieldInSentence.h"
#include "com/Project/Views/ClassActivite/ViewInsertInCorrectOrder.h"
#include "com/Project/Views/ClassActivite/ViewInsertInSentence.h"
#include "com/Project/Views/ClassActivite/ViewMaj.h"
#include "com/Project/Views/ClassActivite/ViewOrderSentence.h"
#include "platform/HtmlText.h"
#include "platform/TextField.h"
#include "platform/Unicode.h"

namespace {
// The view's answer boxes, in the order they were added.
std::vector<std::shared_ptr<platform::TextField>> boxes(const BaseView& view) {
    std::vector<std::shared_ptr<platform::TextField>> out;
    for (const auto& c : view.children())
        if (c->name() == "reponse")
            if (auto tf = std::dynamic_pointer_cast<platform::TextField>(c)) out.push_back(tf);
    return out;
}

// What a tile written so in the file shows: its markup read, its entities replaced.
std::string shown(const std::string& html) {
    return platform::HtmlText::shownText(html);
}

std::string textOf(const BaseView& view, int index) {
    return view.questions()[static_cast<std::size_t>(index)].text().get();
}

void giveTyped(ViewField& v, int index) {
    auto q = ViewField::Parse(textOf(v, index));
    auto box = boxes(v);
    if (!box.empty() && !q.answers.empty()) box.front()->setText(q.answers.front());
}

void giveTypedGaps(ViewFieldInSentence& v, int index) {
    auto box = boxes(v);
    std::size_t k = 0;
    for (const auto& e : ViewFieldInSentence::Parse(textOf(v, index))) {
        if (!e.gap) continue;
        if (k < box.size() && !e.answers.empty()) box[k]->setText(e.answers.front());
        ++k;
    }
}

void giveLists(ViewEmpty& v) {
    for (const auto& list : v.lists())
        list->Select(BaseView::ReadId(list->GetJuste().c_str()));
}

void giveGaps(ViewInsertInSentence& v, int index) {
    auto q = v.questions()[static_cast<std::size_t>(index)];
    // The expected row names each tile at its place among the words, in order, so each goes in
    // at its own index once the ones before it are in.
    const auto expected = ViewInsertInSentence::Expected(
        SentenceText::Split(q.child("sentence").text().get(), "|"), ViewInsertInSentence::RepliesOf(q));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        if (!expected[k].starts_with("#")) continue;
        for (const auto& t : v.pool())
            if (expected[k].starts_with("#") && expected[k].substr(1) == t->GetText()) {
                v.Place(t, k);
                break;
            }
    }
}

void giveOrder(ViewOrderSentence& v, int index) {
    // A tile is known by its text without the marks the row writes on the first and the last.
    const auto q = v.questions()[static_cast<std::size_t>(index)];
    const std::string start = q.attribute("ponctuationStart").value(),
                      end = q.attribute("ponctuation").value();
    const auto bare = [&](std::string t) {
        if (!start.empty() && t.starts_with(start)) t.erase(0, start.size());
        if (!end.empty() && t.ends_with(end)) t.erase(t.size() - end.size());
        return platform::Unicode::toLower(t);
    };
    std::size_t placed = 0;
    for (const auto& want : SentenceText::Split(textOf(v, index), "#")) {
        const auto& row = v.row();
        for (std::size_t k = placed; k < row.size(); ++k)
            if (bare(row[k]->GetText()) == bare(shown(want))) {
                v.Place(row[k], placed++);
                break;
            }
    }
}

void giveAreas(ViewInsertInCorrectOrder& v, int index) {
    auto q = v.questions()[static_cast<std::size_t>(index)];
    std::size_t area = 0;
    for (const auto& t : SentenceText::Split(q.child("answerGood").text().get(), "|")) {
        if (!ViewInsertInCorrectOrder::IsArea(t)) continue;
        std::size_t at = 0;
        for (const auto& text : ViewInsertInCorrectOrder::AreaTexts(t))
            for (const auto& tile : v.pool())
                if (tile->GetText() == shown(text)) {
                    v.Place(tile, area, at++);
                    break;
                }
        ++area;
    }
}
} // namespace

bool AnswerKey::GiveRight(BaseView& view, int index) {
    if (index < 0 || index >= view.GetNbQuestion()) return false;
    if (auto* v = dynamic_cast<ViewField*>(&view)) {
        giveTyped(*v, index);
    } else if (auto* g = dynamic_cast<ViewFieldInSentence*>(&view)) {
        giveTypedGaps(*g, index);
    } else if (auto* e = dynamic_cast<ViewEmpty*>(&view)) {
        giveLists(*e);
    } else if (auto* r = dynamic_cast<ViewChoixRadio*>(&view)) {
        for (const auto& b : r->buttons())
            if (b->isGood()) b->selected(true);
    } else if (auto* s = dynamic_cast<ViewCorrectSingle*>(&view)) {
        for (const auto& b : s->buttons())
            if (b->isGood()) b->selected(true);
    } else if (auto* c = dynamic_cast<ViewCorrect*>(&view)) {
        for (const auto& l : c->labels())
            if (l->isGood()) l->selected(true);
    } else if (auto* m = dynamic_cast<ViewCorrectMultiple*>(&view)) {
        for (const auto& l : m->choices())
            if (!l->isGood()) l->selected(true);
    } else if (auto* j = dynamic_cast<ViewMaj*>(&view)) {
        for (const auto& l : j->labels())
            if (l->isGood()) l->selected(true);
    } else if (auto* a = dynamic_cast<ViewAsso*>(&view)) {
        for (const auto& p : a->propositions())
            for (const auto& rep : a->answers())
                if (rep->Id() == p->IdRep()) a->Join(p, rep);
    } else if (auto* i = dynamic_cast<ViewInsertInSentence*>(&view)) {
        giveGaps(*i, index);
    } else if (auto* o = dynamic_cast<ViewOrderSentence*>(&view)) {
        giveOrder(*o, index);
    } else if (auto* io = dynamic_cast<ViewInsertInCorrectOrder*>(&view)) {
        giveAreas(*io, index);
    } else {
        return false;
    }
    return true;
}

bool AnswerKey::EmptyIsRight(const BaseView& view, int index) {
    if (index < 0 || index >= view.GetNbQuestion()) return false;
    const auto q = view.questions()[static_cast<std::size_t>(index)];
    if (dynamic_cast<const ViewCorrect*>(&view)) {
        for (const auto& w : ViewCorrect::WordsOf(q.text().get()))
            if (w.marked) return false;
        return true;
    }
    if (dynamic_cast<const ViewCorrectMultiple*>(&view)) {
        for (const auto& e : ViewCorrectMultiple::ElementsOf(q.text().get()))
            for (const auto& p : ViewCorrectMultiple::PiecesOf(e))
                if (p.choice && !p.isGood) return false;
        return true;
    }
    // The tiles come shuffled, and a short sentence's may come in their own order.
    if (dynamic_cast<const ViewOrderSentence*>(&view)) return true;
    if (dynamic_cast<const ViewMaj*>(&view)) {
        for (const auto& w : ViewMaj::WordsOf(q))
            if (w.isGood) return false;
        return true;
    }
    return false;
}
