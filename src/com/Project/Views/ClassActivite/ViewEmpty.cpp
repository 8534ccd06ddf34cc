#include "com/Project/Views/ClassActivite/ViewEmpty.h"

#include "com/Outils/FontManager.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "com/Project/Views/KindPieces/SentenceFlow.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "com/Project/Views/KindPieces/WordSplitter.h"
#include "platform/scene/Events.h"
#include "platform/text/HtmlText.h"

#include "platform/system/Trace.h"

#include <map>
#include <set>

namespace {
const std::string& kEnDash = SentenceText::kEnDash;
const std::vector<std::string>& kApostrophes = SentenceText::kApostrophes;

const ViewListeTxt::Choice* choiceOf(const std::vector<std::vector<ViewListeTxt::Choice>>& groups, int id) {
    for (const auto& group : groups)
        for (const auto& c : group)
            if (c.id == id) return &c;
    return nullptr;
}
} // namespace

std::vector<std::vector<ViewListeTxt::Choice>> ViewEmpty::GroupsOf(const pugi::xml_node& question) {
    // Only the tens that replies use make a group, whatever their size: an id of ten digits is a
    // group like any other, not a billion empty ones before it.
    std::map<int, std::vector<ViewListeTxt::Choice>> byTens;
    std::set<int> seen;
    for (pugi::xml_node r : question.children("reply")) {
        int id = ReadId(r.attribute("id").value());
        if (id < 0) continue; // ids are positive: a negative one names no group
        // A list is graded by the id chosen: a second reply of the same id would be graded as
        // the first, which the correction shows. The first one stands; the later ones are left out.
        if (!seen.insert(id).second) {
            platform::Trace::line("[ViewEmpty] the reply id " + std::to_string(id) +
                                  " repeats: the later reply is left out");
            continue;
        }
        byTens[id / 10].push_back({id, r.text().get()});
    }
    std::vector<std::vector<ViewListeTxt::Choice>> groups;
    for (auto& [tens, group] : byTens)
        groups.push_back(std::move(group));
    return groups;
}

std::vector<std::string> ViewEmpty::Tokens(const std::string& sentence) {
    return SentenceText::Split(sentence, " ");
}

bool ViewEmpty::IsGap(const std::string& token) {
    return token.find('#') != std::string::npos;
}

bool ViewEmpty::Glued(const std::string& before, const std::string& token) {
    // A gap shows its after-text last and its before-text first; the list between them shows a
    // choice not known here.
    auto edge = [](const std::string& t, bool end) {
        if (!IsGap(t)) return t;
        const auto parts = ViewListeTxt::Token::Split(t);
        return end ? parts.after : parts.before;
    };
    return WordSplitter::Glued(platform::HtmlText::shownText(edge(before, true)),
                               platform::HtmlText::shownText(edge(token, false)));
}

bool ViewEmpty::IsRight(const std::string& juste, int chosen) {
    // "03" names the reply 3; no reply has the id 0 of a list left at "---".
    return chosen != 0 && ReadId(juste.c_str()) == chosen;
}

CorrectionSentence ViewEmpty::CorrectionOf(const std::vector<std::string>& tokens,
                                           const std::vector<std::vector<ViewListeTxt::Choice>>& groups) {
    CorrectionSentence s;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (i > 0 && token.starts_with(kEnDash)) s.AppendBreak();
        if (!IsGap(token)) {
            s.Append(token + " ");
            continue;
        }
        const auto parts = ViewListeTxt::Token::Split(token);
        const ViewListeTxt::Choice* right = choiceOf(groups, ReadId(parts.juste.c_str()));
        const std::string value = right ? right->value : std::string();
        s.Append(parts.before);
        s.AppendText(value, ExerciseStyle::kCorrectionGreen);
        // An elided choice (l', un', dell') holds on to the word after it.
        const bool glued =
            parts.after.empty() && i + 1 < tokens.size() && SentenceText::EndsWithAny(value, kApostrophes);
        s.Append(parts.after + (glued ? "" : " "));
    }
    return s;
}

// An opened list goes above the rest of the sentence and stays there: the child drawn last is then
// not always the lowest one.
ViewEmpty::ViewEmpty(std::shared_ptr<pugi::xml_document> xml)
    : BaseView(std::move(xml), Consignes::Whole, BackdropRule::LowestChild) {}

std::vector<ViewListeTxt::Choice> ViewEmpty::GetGroupById(int id) const {
    if (id < 0) return {};
    for (const auto& group : TabListe)
        if (!group.empty() && group.front().id / 10 == id / 10) return group;
    return {};
}

void ViewEmpty::ClearQuestion() {
    _opens.clear();
    _pressElsewhere = {};
    if (_liftUnlock.active() && host()) host()->UnLockScroll();
    _liftUnlock = {};
    TabEltQuestion.clear();
    TabElt.clear();
    TabEltListe.clear();
    TabListe.clear();
}

void ViewEmpty::CloseLists(const ViewListeTxt* except) {
    for (const auto& l : TabEltListe)
        if (l.get() != except && l->isOpen()) l->close();
}

void ViewEmpty::BuildQuestion(const pugi::xml_node& question) {
    TabListe = GroupsOf(question);
    for (auto& group : TabListe)
        group = MelangeTab(group);
    TabEltQuestion = Tokens(question.child("sentence").text().get());
    // A press anywhere beside the lists closes the one that is open.
    _pressElsewhere = listenStage(platform::events::MOUSE_DOWN, [this](platform::Event& e) {
        for (const auto& l : TabEltListe)
            if (l->contains(e.target)) return;
        CloseLists();
    });
    platform::TextFormat format = ExerciseStyle::Text();
    format.align = platform::Align::Left;
    for (const std::string& token : TabEltQuestion) {
        std::shared_ptr<platform::Node> element;
        if (IsGap(token)) {
            auto list = std::make_shared<ViewListeTxt>(*this, token, format);
            list->Active();
            // Heard on the list before the scrolled content hears the press.
            _opens.push_back(list->listen(platform::events::MOUSE_DOWN, [this](platform::Event&) {
                if (!host() || host()->GetPhase() != CyclePhase::Question || _liftUnlock.active()) return;
                host()->LockScroll();
                _liftUnlock = listenStage(platform::events::MOUSE_UP, [this](platform::Event&) {
                    _liftUnlock = {};
                    if (host()) host()->UnLockScroll();
                });
            }));
            _opens.push_back(list->listen(ViewListeTxt::EVENT_OPEN, [this](platform::Event& e) {
                auto* opened = e.targetAs<ViewListeTxt>();
                for (const auto& l : TabEltListe)
                    if (l.get() == opened) addChild(l); // above the rest of the sentence
                CloseLists(opened);
            }));
            // Switched off, by a scroll or by the correction, a list also closes: a scroll
            // chooses nothing, and a graded list shows its choice.
            std::weak_ptr<ViewListeTxt> weak = list;
            AddControl([weak](bool on) {
                auto l = weak.lock();
                if (!l) return;
                if (on) {
                    l->Active();
                    return;
                }
                l->close();
                l->UnActive();
            });
            TabEltListe.push_back(list);
            element = list;
        } else {
            auto field = FontManager::getInstance().getTextFieldTF(token + "\u00A0", -1, -1, &format);
            field->setName("mot");
            element = field;
        }
        element->setScale(Ratio);
        if (auto list = std::dynamic_pointer_cast<ViewListeTxt>(element)) list->refreshBackground();
        addChild(element);
        TabElt.push_back(element);
    }
}

int ViewEmpty::Grade() {
    std::size_t right = 0;
    for (const auto& l : TabEltListe) {
        l->close();
        l->UnActive();
        if (IsRight(l->GetJuste(), l->GetSelected()))
            ++right;
        else
            l->SetColor(ExerciseStyle::kWrongRed);
    }
    return ResultOf(right == TabEltListe.size(), right);
}

void ViewEmpty::BuildCorrection() {
    AddCorrectionField(CorrectionOf(TabEltQuestion, TabListe).MakeField(ExerciseStyle::Text()));
}

void ViewEmpty::LayoutQuestion() {
    // A new layout (a rotation) closes the open list: its rows would hang from a moved box.
    CloseLists();
    std::vector<FlowUnit> units;
    for (std::size_t i = 0; i < TabElt.size(); ++i) {
        // Measured at full size: the last layout may have drawn it smaller.
        TabElt[i]->setScale(Ratio);
        const platform::Rect b = TabElt[i]->getBounds(this);
        units.push_back(FlowUnit{.width = b.w,
                                 .height = b.h,
                                 .breakBefore = i > 0 && TabEltQuestion[i].starts_with(kEnDash),
                                 .keepWithPrevious = i > 0 && Glued(TabEltQuestion[i - 1], TabEltQuestion[i]),
                                 .control = i < TabEltQuestion.size() &&
                                            TabEltQuestion[i].find('#') != std::string::npos});
    }
    FlowRows(TabElt, units, SentenceFlow::GapRows(MargeH, largeurMax, posY, MargeV));
}

bool ViewEmpty::GiveRightAnswer(int index) {
    (void)index;
    // Each list opened on its right proposal.
    for (const auto& list : lists())
        list->Select(ReadId(list->GetJuste().c_str()));
    return true;
}
