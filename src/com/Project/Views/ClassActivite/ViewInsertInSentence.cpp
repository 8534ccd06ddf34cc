#include "com/Project/Views/ClassActivite/ViewInsertInSentence.h"

#include "com/Project/Views/ClassActivite/ExerciseStyle.h"
#include "com/Project/Views/ClassActivite/SentenceFlow.h"
#include "com/Project/Views/ClassActivite/SentenceText.h"
#include "com/Project/Views/ClassActivite/WordSplitter.h"
#include "platform/Events.h"
#include "platform/HtmlText.h"
#include "platform/Stage.h"
#include "platform/TouchTargets.h"
#include "platform/Trace.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {
const std::string kNbsp = "\u00A0";

const ViewInsertInSentence::Reply* replyOf(const std::vector<ViewInsertInSentence::Reply>& replies,
                                           const std::string& id) {
    for (const auto& r : replies)
        if (r.id == id) return &r;
    return nullptr;
}
} // namespace

std::vector<ViewInsertInSentence::Reply> ViewInsertInSentence::RepliesOf(const pugi::xml_node& question) {
    std::vector<Reply> out;
    for (pugi::xml_node r : question.children("reply"))
        out.push_back({r.attribute("id").value(), r.text().get()});
    return out;
}

std::vector<std::string> ViewInsertInSentence::Expected(const std::vector<std::string>& tokens,
                                                        const std::vector<Reply>& replies) {
    std::vector<std::string> out;
    for (const std::string& t : tokens) {
        if (!t.starts_with("#")) {
            for (const auto& w : WordSplitter::Split(t))
                out.push_back(w.shown);
            continue;
        }
        if (const Reply* r = replyOf(replies, t.substr(1)))
            out.push_back("#" + platform::HtmlText::shownText(r->text));
    }
    return out;
}

CorrectionSentence ViewInsertInSentence::CorrectionOf(const std::vector<std::string>& tokens,
                                                      const std::vector<Reply>& replies) {
    CorrectionSentence s;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        if (t.starts_with("#")) {
            if (const Reply* r = replyOf(replies, t.substr(1)))
                s.Append(r->text, ExerciseStyle::kCorrectionGreen);
        } else {
            s.Append(t);
        }
        static const SentenceText::JoinRule kJoin{{"'"}, {".", ",", kNbsp}};
        if (kJoin.SpaceBetween(s.Html(), SentenceText::NextOf(tokens, i))) s.Append(" ");
    }
    return s;
}

ViewInsertInSentence::ViewInsertInSentence(std::shared_ptr<pugi::xml_document> xml)
    : BaseView(std::move(xml), Consignes::Whole),
      _choice(*this, {.inPool =
                          [this](const TileDrag::Tile& t) {
                              return std::count(TabEtiq.begin(), TabEtiq.end(), t) > 0;
                          },
                      .isPlace = [this](platform::Point p) { return IsPlace(p); },
                      .place = [this](const TileDrag::Tile& t, platform::Point p) { PlaceAt(t, p); },
                      .busy = [this] { return ObjCurrentMove.moving(); }}) {
    // The marker, hidden, and the moved tile come last: the backdrop follows the lowest child.
    backdropRule = BackdropRule::LowestChild;
}

void ViewInsertInSentence::ClearQuestion() {
    _choice.Clear();
    ObjCurrentMove.Clear();
    TabEltQuestion.clear();
    TabEltEtiq.clear();
    TabElt.clear();
    _words.clear();
    TabEtiq.clear();
    TabJuste.clear();
    TabRep.clear();
    IdInsertionEtiq = -1;
    SprLine.reset();
    SprPosition.reset();
}

void ViewInsertInSentence::BuildQuestion(const pugi::xml_node& question) {
    const platform::TextFormat format = ExerciseStyle::Text();
    TabEltEtiq = RepliesOf(question);
    TabEltQuestion = SentenceText::Split(question.child("sentence").text().get(), "|");
    TabJuste = Expected(TabEltQuestion, TabEltEtiq);
    for (std::size_t t = 0; t < TabEltQuestion.size(); ++t) {
        if (TabEltQuestion[t].starts_with("#")) continue;
        // A fixed token stands as its words, so that the sentence wraps between them.
        const auto words = WordSplitter::Split(TabEltQuestion[t]);
        for (std::size_t k = 0; k < words.size(); ++k) {
            auto word = ViewEtiqInsertInSentence::Word(words[k].html, format, Ratio);
            addChild(word);
            TabElt.push_back(word);
            _words[word.get()] = {t, k, words.size(), words[k].spaceAfter, words[k].breakBefore};
        }
    }
    for (const Reply& r : TabEltEtiq) {
        auto tile = ObjCurrentMove.MakeTile(
            r.text, format, Ratio, [this](const TileDrag::Tile& t) { StartDragEtiq(t); },
            [this](bool keep) { StopDragEtiq(keep); });
        addChild(tile);
        TabEtiq.push_back(tile);
    }
    SprLine = TileDrag::MakeSeparator(MargeH);
    addChild(SprLine);
    SprPosition = TileDrag::MakeMarker(Ratio, TabElt.empty() ? 0 : TabElt.front()->height());
    addChild(SprPosition);
}

void ViewInsertInSentence::StartDragEtiq(TileDrag::Tile tile) {
    if (ObjCurrentMove.moving()) return;
    // The finger moves the tile, never the content.
    if (host()) host()->LockScroll();
    if (auto at = std::find(TabElt.begin(), TabElt.end(), tile); at != TabElt.end())
        _origin = {true, static_cast<std::size_t>(at - TabElt.begin())};
    else
        _origin = {false, static_cast<std::size_t>(std::find(TabEtiq.begin(), TabEtiq.end(), tile) -
                                                   TabEtiq.begin())};
    TakeOut(tile);
    addChild(SprPosition);
    ObjCurrentMove.Begin(*this, tile, true, false, [this](platform::Point p) { TestPositionEtiq(p); });
    Resize(largeurMax, hauteurMax);
}

FlowGap ViewInsertInSentence::RowGapAt(platform::Point p) const {
    return SentenceFlow::GapAt(TileDrag::StageBoxes(TabElt), p, true, platform::TouchTargets::reachOf(*this));
}

void ViewInsertInSentence::TestPositionEtiq(platform::Point p) {
    SprPosition->setVisible(false);
    IdInsertionEtiq = -1;
    const FlowGap gap = RowGapAt(p);
    if (gap.unit < 0) return;
    IdInsertionEtiq = gap.index();
    const platform::Rect b = TabElt[static_cast<std::size_t>(gap.unit)]->getBounds(nullptr);
    platform::Point at = globalToLocal({gap.after ? b.x + b.w : b.x, b.y});
    SprPosition->setPosition(at.x, at.y);
    SprPosition->setVisible(true);
}

void ViewInsertInSentence::StopDragEtiq(bool keepTarget) {
    if (!ObjCurrentMove.moving()) return;
    SprPosition->setVisible(false);
    const std::optional<platform::Point> tap =
        keepTarget ? ObjCurrentMove.TapAt(TapSlop()) : std::optional<platform::Point>();
    TileDrag::Tile tile = ObjCurrentMove.End();
    tile->setAlpha(1);
    if (tap) {
        PutBack(tile, _origin);
    } else {
        // A drag never chooses, and lets go of the tile chosen before.
        _choice.Clear();
        Land(tile, keepTarget ? IdInsertionEtiq : -1);
    }
    IdInsertionEtiq = -1;
    Resize(largeurMax, hauteurMax);
    if (host()) host()->UnLockScroll();
    if (tap) _choice.TileTapped(tile, *tap);
}

void ViewInsertInSentence::TakeOut(const TileDrag::Tile& tile) {
    std::erase(TabElt, tile);
    std::erase(TabEtiq, tile);
}

void ViewInsertInSentence::Land(const TileDrag::Tile& tile, int index) {
    if (index >= 0)
        TabElt.insert(TabElt.begin() + std::min<std::ptrdiff_t>(index, std::ssize(TabElt)), tile);
    else
        TabEtiq.push_back(tile);
}

void ViewInsertInSentence::PutBack(const TileDrag::Tile& tile, Origin origin) {
    auto& list = origin.inRow ? TabElt : TabEtiq;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(origin.index, list.size())), tile);
}

bool ViewInsertInSentence::IsPlace(platform::Point p) const {
    return RowGapAt(p).unit >= 0 || _poolArea.contains(globalToLocal(p));
}

void ViewInsertInSentence::PlaceAt(const TileDrag::Tile& tile, platform::Point p) {
    // The place is read on the row as the learner sees it, the chosen tile still in it.
    const int index = TileDrag::IndexWithout(TabElt, tile, RowGapAt(p).index());
    TakeOut(tile);
    Land(tile, index);
    Resize(largeurMax, hauteurMax);
}

void ViewInsertInSentence::Place(TileDrag::Tile tile, std::size_t index) {
    if (std::find(TabEtiq.begin(), TabEtiq.end(), tile) == TabEtiq.end()) return;
    _choice.Clear();
    std::erase(TabEtiq, tile);
    TabElt.insert(TabElt.begin() + static_cast<std::ptrdiff_t>(std::min(index, TabElt.size())), tile);
    Resize(largeurMax, hauteurMax);
}

int ViewInsertInSentence::Grade() {
    // Validated in the middle of a drag (the finger lifted over the command button): the tile
    // goes back to the pool first.
    StopDragEtiq(false);
    _choice.Clear();
    TabRep.clear();
    for (const auto& e : TabElt) {
        TabRep.push_back(e->GetBackground() ? "#" + e->GetText() : e->GetText());
        e->UnActive();
    }
    for (const auto& t : TabEtiq)
        t->UnActive();
    std::size_t same = 0;
    for (std::size_t i = 0; i < std::min(TabRep.size(), TabJuste.size()); ++i)
        same += TabRep[i] == TabJuste[i];
    std::string rep, juste;
    for (const auto& t : TabRep)
        rep += t + "|";
    for (const auto& t : TabJuste)
        juste += t + "|";
    platform::Trace::line("[ViewInsertInSentence] " + rep + " / " + juste + " : " + std::to_string(same) +
                          " in place");
    return TabRep == TabJuste ? 1 : 0;
}

void ViewInsertInSentence::BuildCorrection() {
    TFReponse = CorrectionOf(TabEltQuestion, TabEltEtiq).MakeField(ExerciseStyle::Text());
    TFReponse->setName("correction");
    TFReponse->setScale(Ratio);
    addChild(TFReponse);
}

void ViewInsertInSentence::LayoutQuestion() {
    const double space = ExerciseStyle::WordSpace() * Ratio;
    std::vector<FlowUnit> units;
    for (std::size_t i = 0; i < TabElt.size(); ++i) {
        const auto& e = TabElt[i];
        // Measured at full size: the last layout may have drawn it smaller.
        e->setScale(Ratio);
        // The tiles put in the sentence are pressed; its words are only read.
        FlowUnit u{.width = e->width(), .height = e->height(), .control = !_words.count(e.get())};
        // A mark goes with what it follows, the word after an apostrophe with the apostrophe.
        u.keepWithPrevious = i > 0 && WordSplitter::Glued(TabElt[i - 1]->GetText(), e->GetText());
        // Elements touch, their labels' margins between them; the words of one token stand a
        // space of the text apart while nothing was put between them.
        if (auto w = _words.find(e.get()); w != _words.end()) {
            const FixedWord& word = w->second;
            u.breakBefore = word.breakBefore;
            auto next = i + 1 < TabElt.size() ? _words.find(TabElt[i + 1].get()) : _words.end();
            const bool nextOfToken = next != _words.end() && next->second.token == word.token &&
                                     next->second.index == word.index + 1;
            if (word.spaceAfter && (nextOfToken || word.index + 1 == word.count)) u.spaceAfter = space;
        }
        units.push_back(u);
    }
    FlowSettings rows = SentenceFlow::TileRows(MargeH, largeurMax, posY, MargeV);
    rows.leastTouch = LeastTouch();
    FlowLayout flow = SentenceFlow::Layout(units, rows);
    for (std::size_t i = 0; i < TabElt.size(); ++i) {
        TabElt[i]->setPosition(flow.positions[i].x, flow.positions[i].y);
        TabElt[i]->setScale(Ratio * flow.scales[i]);
    }
    posY = TileDrag::LayoutUnderRow(*SprLine, TabEtiq, MargeH, largeurMax, static_cast<int>(flow.bottom),
                                    Ratio, MargeV, stageWidth(), MargeH);
    _poolArea = {0, SprLine->y(), stageWidth(), posY - SprLine->y()};
}
