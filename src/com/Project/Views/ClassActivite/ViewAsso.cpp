#include "com/Project/Views/ClassActivite/ViewAsso.h"

#include <algorithm>

#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "com/Project/Views/KindPieces/TilePool.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TouchTargets.h"

namespace {
constexpr std::uint32_t kLineColour = 0x335A71;
constexpr double kLine = 6;
constexpr double kRightLine = 10;

// The item of either column under a stage point or, beside them all, the one whose touch area
// holds it (a finger's width on the view's stage); nullptr for none.
ViewAsso::Label itemAt(const ViewAsso& view, platform::Point p) {
    std::vector<ViewAsso::Label> items = view.propositions();
    items.insert(items.end(), view.answers().begin(), view.answers().end());
    const int at =
        platform::TouchTargets::find(TilePool::StageBoxes(items), p, platform::TouchTargets::reachOf(view));
    return at < 0 ? nullptr : items[static_cast<std::size_t>(at)];
}
} // namespace

ViewAsso::ViewAsso(std::shared_ptr<pugi::xml_document> xml)
    : BaseView(std::move(xml), Consignes::Whole, BackdropRule::LowestChild),
      // Any tap beside the items lets the chosen one go; a press on an item is its own (StartDraw
      // comes first).
      _choice(*this, [this] { return TapSlop(); },
              {.choosesInstead = [this](const Label& l) { return l->Prop() == _choice.chosen()->Prop(); },
               .isPlace = [](platform::Point) { return false; },
               .place = [this](const Label& l, platform::Point p) { JoinChosen(l, p); },
               .busy = [this] { return _drawing; },
               .show = [](const Label& l, bool on) { l->chosen(on); }}) {}

void ViewAsso::ClearQuestion() {
    EndDraw();
    _choice.Clear();
    _signals.clear();
    _cancel = {};
    TabEltProp.clear();
    TabEltRep.clear();
    TabTrait.clear();
    TempLine.reset();
    _corrected = false;
}

void ViewAsso::BuildQuestion(const pugi::xml_node& question) {
    const platform::TextFormat format = ExerciseStyle::Text();
    std::vector<pugi::xml_node> props, reps;
    for (pugi::xml_node p : question.children("proposition"))
        props.push_back(p);
    for (pugi::xml_node r : question.children("reponse"))
        reps.push_back(r);
    // Both columns are shuffled at every showing, whatever the file says about the questions.
    for (const pugi::xml_node& p : MelangeTab(props))
        TabEltProp.push_back(std::make_shared<ViewBtEtiqAsso>(
            p.text().get(), format, p.attribute("id").value(), p.attribute("idReponse").value(), true));
    for (const pugi::xml_node& r : MelangeTab(reps))
        TabEltRep.push_back(
            std::make_shared<ViewBtEtiqAsso>(r.text().get(), format, r.attribute("id").value(), "", false));
    for (auto* column : {&TabEltProp, &TabEltRep})
        for (const auto& l : *column) {
            l->setName(l->Prop() ? "proposition" : "reponse");
            l->setScale(Ratio);
            addChild(l);
            l->Active();
            _signals.push_back(l->listen(ViewBtEtiqAsso::EVENT_PRESS, [this](platform::Event& e) {
                for (const auto* c : {&TabEltProp, &TabEltRep})
                    for (const auto& item : *c)
                        if (item.get() == e.target) return StartDraw(item);
            }));
        }
    TempLine = std::make_shared<platform::Node>();
    TempLine->setName("traitTemporaire");
    TempLine->setMouseEnabled(false);
    addChild(TempLine);
    // A gesture cancelled (the screen turning) ends the drawing with no line.
    // A gesture cancelled (the screen turning) ends the drawing with no new line, and gives back
    // the line its press took back: the learner's answer stays as it was.
    _cancel = listen(platform::events::POINTER_CANCEL, [this](platform::Event&) {
        const auto back = _takenBack;
        EndDraw();
        _choice.Clear();
        if (back && !back->first->selected() && !back->second->selected())
            addTrait(back->first, back->second, kLineColour, kLine);
    });
}

platform::Point ViewAsso::AnchorOf(const ViewBtEtiqAsso& item) const {
    platform::Point d = item.GetStartDraw();
    return {item.x() + d.x, item.y() + d.y};
}

void ViewAsso::StartDraw(const Label& item) {
    if (_drawing || _corrected) return;
    // The finger draws and does not scroll: the lock holds for this very press.
    if (host()) host()->LockScroll();
    (item->Prop() ? CurrentProp : CurrentRep) = item;
    _pressed = item;
    if (stage()) _travel.Start(stage()->pointerPosition());
    _lineKept = item->selected() && chosen() && chosen()->Prop() != item->Prop();
    if (item->selected() && !_lineKept) TakeBackLineOf(item);
    _drawing = true;
    _frames = onFrame([this](platform::Event&) { Draw(); });
    _lift = listenStage(platform::events::MOUSE_UP, [this](platform::Event& e) {
        StopDraw({e.stageX, e.stageY});
    });
    _moves = listenStage(platform::events::MOUSE_MOVE, [this](platform::Event& e) {
        _travel.Move({e.stageX, e.stageY});
        if (_lineKept && _travel.Beyond(TapSlop())) TakeBackKeptLine();
    });
    Draw();
}

void ViewAsso::TakeBackKeptLine() {
    _lineKept = false;
    if (_pressed) TakeBackLineOf(_pressed);
}

void ViewAsso::TakeBackLineOf(const Label& item) {
    for (const auto& t : TabTrait)
        if (t->ObjStart == item || t->ObjEnd == item) {
            _takenBack = std::pair(t->ObjStart, t->ObjEnd);
            return DeleteTrait(t.get());
        }
}

void ViewAsso::Draw() {
    if (!_drawing || !stage()) return;
    const Label& held = CurrentProp ? CurrentProp : CurrentRep;
    if (!held) return;
    addChild(TempLine); // above everything
    platform::Point finger = globalToLocal(stage()->pointerPosition());
    platform::Point anchor = AnchorOf(*held);
    auto& g = TempLine->graphics();
    g.clear();
    g.lineStyle(kLine * Ratio, kLineColour);
    g.moveTo(finger.x, finger.y);
    g.lineTo(anchor.x, anchor.y);
}

void ViewAsso::StopDraw(platform::Point p) {
    if (!_drawing) return;
    const Label at = itemAt(*this, p);
    if (Label pressed = _pressed; pressed && _travel.Tap(p, TapSlop()) && at == pressed) {
        EndDraw();
        _choice.TileTapped(pressed, p);
        return;
    }
    if (_lineKept) TakeBackKeptLine();
    // A drag never chooses, and lets go of the item chosen before.
    _choice.Clear();
    Label end;
    if (at && at->Prop() && !CurrentProp) CurrentProp = end = at;
    if (at && !at->Prop() && !CurrentRep) CurrentRep = end = at;
    if (CurrentProp && CurrentRep && end && !end->selected())
        addTrait(CurrentProp, CurrentRep, kLineColour, kLine);
    EndDraw();
}

void ViewAsso::EndDraw() {
    if (!_drawing) return;
    _drawing = false;
    _frames = {};
    _lift = {};
    _moves = {};
    _pressed.reset();
    _lineKept = false;
    _takenBack.reset();
    if (TempLine) TempLine->graphics().clear();
    CurrentProp.reset();
    CurrentRep.reset();
    if (host()) host()->UnLockScroll();
}

void ViewAsso::JoinChosen(const Label& chosen, platform::Point p) {
    const Label item = itemAt(*this, p);
    if (!item || item->selected()) return;
    addTrait(item->Prop() ? item : chosen, item->Prop() ? chosen : item, kLineColour, kLine);
}

void ViewAsso::addTrait(const Label& start, const Label& end, std::uint32_t color, double taille) {
    auto line = std::make_shared<Trait>(start, end, color, taille);
    line->setName("trait");
    start->selected(true);
    end->selected(true);
    updateTrait(*line);
    addChild(line);
    TabTrait.push_back(line);
    if (_corrected) return;
    line->setButtonMode(true);
    // A lift over a line takes it back, unless it ends a drawing.
    _signals.push_back(line->listen(platform::events::MOUSE_UP, [this](platform::Event& e) {
        if (_drawing || _corrected) return;
        DeleteTrait(e.targetAs<Trait>());
    }));
}

void ViewAsso::DeleteTrait(const Trait* line) {
    auto it = std::find_if(TabTrait.begin(), TabTrait.end(), [&](const auto& t) { return t.get() == line; });
    if (it == TabTrait.end()) return;
    auto keep = *it;
    TabTrait.erase(it);
    keep->ObjStart->selected(false);
    keep->ObjEnd->selected(false);
    removeChild(keep.get());
}

void ViewAsso::DeleteTraitForNew(const ViewBtEtiqAsso* item) {
    for (const auto& t : TabTrait)
        if (t->ObjStart.get() == item || t->ObjEnd.get() == item) return DeleteTrait(t.get());
}

void ViewAsso::Join(const Label& proposition, const Label& answer) {
    _choice.Clear();
    if (proposition->selected()) DeleteTraitForNew(proposition.get());
    if (answer->selected()) return;
    addTrait(proposition, answer, kLineColour, kLine);
}

void ViewAsso::updateTrait(Trait& line) const {
    auto& g = line.graphics();
    g.clear();
    g.lineStyle(line.ObjTaille * Ratio, line.ObjColor);
    platform::Point a = AnchorOf(*line.ObjStart), b = AnchorOf(*line.ObjEnd);
    g.moveTo(a.x, a.y);
    g.lineTo(b.x, b.y);
}

int ViewAsso::Grade() {
    EndDraw();
    _choice.Clear();
    const std::size_t n = TabTrait.size();
    _corrected = true;
    for (const auto& p : TabEltProp) {
        p->UnActive();
        for (const auto& r : TabEltRep)
            if (r->Id() == p->IdRep()) {
                addTrait(p, r, ExerciseStyle::kCorrectionGreen, kRightLine);
                break;
            }
    }
    for (const auto& r : TabEltRep)
        r->UnActive();
    std::size_t right = 0;
    std::vector<std::shared_ptr<Trait>> learners(TabTrait.begin(),
                                                 TabTrait.begin() + static_cast<std::ptrdiff_t>(n));
    for (const auto& t : TabTrait)
        t->setButtonMode(false);
    // The learner's lines go over the thicker green ones; a wrong one turns red, as a wrong
    // answer does in every kind, so that it does not read as a pairing the correction confirms.
    for (const auto& t : learners) {
        addChild(t);
        if (t->right()) {
            ++right;
            continue;
        }
        t->ObjColor = ExerciseStyle::kWrongRed;
        updateTrait(*t);
    }
    if (right == TabEltProp.size()) return 1;
    return right > 0 ? 2 : 0;
}

std::pair<double, double> ViewAsso::ShareColumns(double total, ColumnNeed left, ColumnNeed right) {
    if (total <= 0) return {0, 0};
    if (left.oneLine + right.oneLine <= total) {
        const double spare = (total - left.oneLine - right.oneLine) / 2;
        return {left.oneLine + spare, right.oneLine + spare};
    }
    if (left.widestWord + right.widestWord <= total) {
        const double l = total * left.oneLine / (left.oneLine + right.oneLine);
        const double shared = std::clamp(l, left.widestWord, total - right.widestWord);
        return {shared, total - shared};
    }
    // Both widest words cannot stand whole: the narrower one does, up to half the width, and the
    // other column's is drawn smaller.
    const double l = left.widestWord <= right.widestWord ? std::min(left.widestWord, total / 2)
                                                         : total - std::min(right.widestWord, total / 2);
    return {l, total - l};
}

void ViewAsso::LayoutQuestion() {
    // The two columns share the width from the left margin to the right edge, less the room in
    // between where the lines are drawn, in the labels' own units. That room narrows, down to
    // half, where it lets the widest words of both columns stand whole.
    constexpr double kLinesRoom = 80;
    auto needOf = [](const std::vector<Label>& column) {
        ColumnNeed n;
        for (const auto& l : column) {
            n.oneLine = std::max(n.oneLine, l->OneLineWidth());
            n.widestWord = std::max(n.widestWord, l->WidestWordWidth());
        }
        return n;
    };
    const double width = (largeurMax - MargeH) / Ratio;
    const ColumnNeed leftNeed = needOf(TabEltProp), rightNeed = needOf(TabEltRep);
    const double linesRoom =
        std::clamp(width - leftNeed.widestWord - rightNeed.widestWord, kLinesRoom / 2, kLinesRoom);
    const auto [leftWidth, rightWidth] = ShareColumns(width - linesRoom, leftNeed, rightNeed);
    const int top = posY;
    int left = top, right = top;
    // A line leaves its item at the item's middle, and its touch area reaches halfway into the
    // room up to the next item of the column: rows keep room enough for it to be a finger's
    // width high.
    const double least = LeastTouch();
    for (const auto& p : TabEltProp) {
        p->Resize(leftWidth);
        p->setPosition(MargeH, left);
        left += static_cast<int>(std::max(p->height() + MargeV / 2, p->height() / 2 + least));
    }
    for (const auto& r : TabEltRep) {
        r->Resize(rightWidth);
        // Flush with the right edge of the available width (the stage's less one margin).
        r->setPosition(largeurMax - r->width(), right);
        right += static_cast<int>(std::max(r->height() + MargeV / 2, r->height() / 2 + least));
    }
    posY = std::max(left, right);
    AddToPosY(MargeV);
    for (const auto& t : TabTrait)
        updateTrait(*t);
    if (_drawing) Draw();
}

bool ViewAsso::GiveRightAnswer(int index) {
    (void)index;
    // Each proposition joined to its answer.
    for (const auto& p : propositions())
        for (const auto& rep : answers())
            if (rep->Id() == p->IdRep()) Join(p, rep);
    return true;
}
