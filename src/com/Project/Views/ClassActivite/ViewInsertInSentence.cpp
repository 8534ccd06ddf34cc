#include "com/Project/Views/ClassActivite/ViewInsertInSentence.h"

#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "com/Project/Views/KindPieces/SentenceFlow.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "com/Project/Views/KindPieces/WordSplitter.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TouchTargets.h"
#include "platform/system/Trace.h"
#include "platform/text/HtmlText.h"
#include "platform/text/Unicode.h"

#include <algorithm>

namespace {
const std::string& kNbsp = SentenceText::kNbsp;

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
            out.push_back(std::string("#").append(platform::HtmlText::shownText(r->text)));
    }
    return out;
}

CorrectionSentence ViewInsertInSentence::CorrectionOf(const std::vector<std::string>& tokens,
                                                      const std::vector<Reply>& replies) {
    static const SentenceText::JoinRule kJoin{{"'"}, {".", ",", kNbsp}};
    return CorrectionSentence::Joined(tokens, kJoin, [&](CorrectionSentence& s, std::size_t i) {
        if (!tokens[i].starts_with("#")) return s.Append(tokens[i]);
        if (const Reply* r = replyOf(replies, tokens[i].substr(1)))
            s.Append(r->text, ExerciseStyle::kCorrectionGreen);
    });
}

ViewInsertInSentence::ViewInsertInSentence(std::shared_ptr<pugi::xml_document> xml)
    : TileKindView(std::move(xml), {.follow = true, .centred = false}) {}

void ViewInsertInSentence::ClearQuestion() {
    // The nodes of the question go; its texts are read again from the next question.
    TileKindView::ClearQuestion();
    TabElt.clear();
    _words.clear();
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
    std::vector<std::string> texts;
    for (const Reply& r : TabEltEtiq)
        texts.push_back(r.text);
    BuildPool(texts, format);
    AddMarkerFor(TabElt);
}

std::optional<TileDrag::Place> ViewInsertInSentence::PlaceOf(const TileDrag::Tile& tile) const {
    if (auto i = GetPosInArray(tile, TabElt)) return TileDrag::Place{0, static_cast<int>(*i)};
    return std::nullopt;
}

void ViewInsertInSentence::TakeOut(const TileDrag::Tile& tile) {
    std::erase(TabElt, tile);
}

std::optional<TileDrag::Target> ViewInsertInSentence::TargetAt(platform::Point p) const {
    // Nothing goes after the last element, the sentence's closing token.
    if (const FlowGap gap = SentenceFlow::GapAt(TilePool::StageBoxes(TabElt), p, true,
                                                platform::TouchTargets::reachOf(*this));
        gap.unit >= 0) {
        const platform::Rect b = TabElt[static_cast<std::size_t>(gap.unit)]->getBounds(nullptr);
        return TileDrag::Target{{0, gap.index()}, platform::Point{gap.after ? b.x + b.w : b.x, b.y}};
    }
    return std::nullopt;
}

void ViewInsertInSentence::Land(const TileDrag::Tile& tile, const TileDrag::Place& place) {
    TileDrag::InsertAt(TabElt, tile, place.index);
}

void ViewInsertInSentence::Place(TileDrag::Tile tile, std::size_t index) {
    if (!GetPosInArray(tile, pool())) return;
    drag().Move(tile, {0, static_cast<int>(index)});
}

int ViewInsertInSentence::Grade() {
    // Validated in the middle of a gesture: the tile goes back where it stood first.
    SettleTiles();
    TabRep.clear();
    for (const auto& e : TabElt) {
        TabRep.push_back(e->GetBackground() ? std::string("#").append(e->GetText()) : e->GetText());
        e->UnActive();
    }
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
    AddCorrectionField(CorrectionOf(TabEltQuestion, TabEltEtiq).MakeField(ExerciseStyle::Text()));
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
    LayoutSentenceAndPool(TabElt, std::move(units));
}

bool ViewInsertInSentence::GiveRightAnswer(int index) {
    // The expected row names each tile at its place among the words, in order, so each goes in
    // at its own index once the ones before it are in.
    const auto q = questions()[static_cast<std::size_t>(index)];
    const auto expected = Expected(SentenceText::Split(q.child("sentence").text().get(), "|"), RepliesOf(q));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        if (!expected[k].starts_with("#")) continue;
        for (const auto& t : pool())
            if (expected[k].starts_with("#") && expected[k].substr(1) == t->GetText()) {
                Place(t, k);
                break;
            }
    }
    return true;
}
