#include "com/Project/Views/ClassActivite/ViewInsertInCorrectOrder.h"

#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "com/Project/Views/KindPieces/SentenceFlow.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "com/Project/Views/KindPieces/WordSplitter.h"
#include "platform/scene/Events.h"
#include "platform/scene/TouchTargets.h"
#include "platform/system/Trace.h"
#include "platform/text/HtmlText.h"
#include "platform/text/Unicode.h"

#include <algorithm>

namespace {
const std::string& kNbsp = SentenceText::kNbsp;
const std::string& kEnDash = SentenceText::kEnDash;
} // namespace

std::vector<std::string> ViewInsertInCorrectOrder::AreaTexts(const std::string& token) {
    if (!IsArea(token)) return {};
    auto pieces = SentenceText::Split(token, "#");
    pieces.erase(pieces.begin());
    return pieces;
}

CorrectionSentence ViewInsertInCorrectOrder::CorrectionOf(const std::vector<std::string>& tokens) {
    static const SentenceText::JoinRule kJoin{{"'", "\u00BF", "\u00A1"}, {".", ",", "?", "!", kNbsp}};
    return CorrectionSentence::Joined(tokens, kJoin, [&](CorrectionSentence& s, std::size_t i) {
        const std::string& t = tokens[i];
        if (IsArea(t))
            return s.Append(SentenceText::Join(AreaTexts(t), " "), ExerciseStyle::kCorrectionGreen);
        // A turn of a dialogue starts a new line.
        if (i > 0 && t.starts_with(kEnDash)) s.AppendBreak();
        s.Append(t);
    });
}

ViewInsertInCorrectOrder::ViewInsertInCorrectOrder(std::shared_ptr<pugi::xml_document> xml)
    // The moved tile goes on top of the view, centred under the finger at once.
    : TileKindView(std::move(xml), {.follow = true, .centred = true}) {}

void ViewInsertInCorrectOrder::ClearQuestion() {
    TileKindView::ClearQuestion();
    TabJuste.clear();
    TabElt.clear();
    _words.clear();
    TabArea.clear();
}

void ViewInsertInCorrectOrder::BuildQuestion(const pugi::xml_node& question) {
    const platform::TextFormat format = ExerciseStyle::Text();
    // The pool's texts: the file's other tiles, then the areas' own.
    std::vector<std::string> tiles;
    for (pugi::xml_node o : question.children("other"))
        tiles.push_back(o.text().get());
    TabEltQuestion = SentenceText::Split(question.child("answerGood").text().get(), "|");
    for (const std::string& t : TabEltQuestion) {
        if (IsArea(t)) {
            auto texts = AreaTexts(t);
            tiles.insert(tiles.end(), texts.begin(), texts.end());
            std::vector<std::string> shownTexts;
            for (const auto& x : texts)
                shownTexts.push_back(platform::HtmlText::shownText(x));
            TabJuste.push_back(SentenceText::Join(shownTexts, " "));
            auto area = std::make_shared<ViewAreaInsertInCorrect>(
                [this] { return Ratio; }, ViewAreaInsertInCorrect::kPlaceholder, format);
            area->setName("zone");
            addChild(area);
            TabElt.push_back(area);
            TabArea.push_back(area);
        } else {
            // A fixed token stands as its words, so that the sentence wraps between them; a turn
            // of a dialogue starts a new row.
            const auto words = WordSplitter::Split(t);
            for (std::size_t k = 0; k < words.size(); ++k) {
                auto word = ViewEtiqInsertInSentence::Word(words[k].html, format, Ratio);
                addChild(word);
                TabElt.push_back(word);
                const bool turn = k == 0 && TabElt.size() > 1 && t.starts_with(kEnDash);
                _words[word.get()] = {words[k].spaceAfter, words[k].breakBefore || turn};
            }
        }
    }
    BuildPool(MelangeTab(tiles), format);
    AddMarkerFor(TabElt);
}

std::optional<TileDrag::Place> ViewInsertInCorrectOrder::PlaceOf(const TileDrag::Tile& tile) const {
    for (std::size_t a = 0; a < TabArea.size(); ++a) {
        const auto& labels = TabArea[a]->GetEtiq();
        if (auto at = std::find(labels.begin(), labels.end(), tile); at != labels.end())
            return TileDrag::Place{static_cast<int>(a), static_cast<int>(at - labels.begin())};
    }
    return std::nullopt;
}

void ViewInsertInCorrectOrder::TakeOut(const TileDrag::Tile& tile) {
    for (const auto& a : TabArea)
        for (const auto& l : a->GetEtiq())
            if (l == tile) {
                // This trace line is the system's own, spelling included: keep it as it stands.
                platform::Trace::line("Remeove Etiq Area");
                a->RemoveEtiq(tile.get());
                break;
            }
    tile->SetBackground(true);
}

int ViewInsertInCorrectOrder::ElementAt(platform::Point p) const {
    return platform::TouchTargets::find(TilePool::StageBoxes(TabElt), p,
                                        platform::TouchTargets::reachOf(*this));
}

std::optional<TileDrag::Target> ViewInsertInCorrectOrder::TargetAt(platform::Point p) const {
    // The system's own trace lines, as they stand (and "TestPositionEtiq OK" below).
    platform::Trace::line("TestPositionEtiq");
    const int at = ElementAt(p);
    if (at < 0) return std::nullopt;
    const auto found = std::find(TabArea.begin(), TabArea.end(), TabElt[static_cast<std::size_t>(at)]);
    // A fixed word sends the tile to the pool, as a drop there does.
    if (found == TabArea.end()) return TileDrag::Target{};
    platform::Trace::line("TestPositionEtiq OK");
    const auto& area = *found;
    const int a = static_cast<int>(found - TabArea.begin());
    const std::vector<platform::Rect> labels = TilePool::StageBoxes(area->GetEtiq());
    if (area->empty() || labels.empty()) return TileDrag::Target{{a, 0}, std::nullopt};
    // The marker at the left edge of the label the tile goes before, or at the right edge of the
    // last one.
    const int index = SentenceFlow::GapByMiddles(labels, p.x).index();
    const bool after = index >= std::ssize(labels);
    const platform::Rect& b = labels[static_cast<std::size_t>(after ? index - 1 : index)];
    return TileDrag::Target{{a, index}, platform::Point{after ? b.x + b.w : b.x, area->getBounds(nullptr).y}};
}

void ViewInsertInCorrectOrder::Land(const TileDrag::Tile& tile, const TileDrag::Place& place) {
    const auto& area = TabArea[static_cast<std::size_t>(place.area)];
    const std::size_t end = area->empty() ? 0 : area->GetEtiq().size();
    area->addEtiq(tile, place.index < 0 ? end : std::min(static_cast<std::size_t>(place.index), end));
}

void ViewInsertInCorrectOrder::Place(TileDrag::Tile tile, std::size_t area, std::size_t index) {
    if (area >= TabArea.size() || !GetPosInArray(tile, pool())) return;
    drag().Move(tile, {static_cast<int>(area), static_cast<int>(index)});
}

int ViewInsertInCorrectOrder::Grade() {
    // Validated in the middle of a gesture: the tile goes back where it stood first.
    SettleTiles();
    TabRep.clear();
    for (const auto& a : TabArea) {
        TabRep.push_back(a->GetText());
        for (const auto& l : a->GetEtiq())
            l->UnActive();
    }
    std::size_t right = 0;
    for (std::size_t i = 0; i < std::min(TabRep.size(), TabJuste.size()); ++i)
        right += TabRep[i] == TabJuste[i];
    return ResultOf(right == TabJuste.size(), right);
}

void ViewInsertInCorrectOrder::BuildCorrection() {
    AddCorrectionField(CorrectionOf(TabEltQuestion).MakeField(ExerciseStyle::Text()));
}

std::string ViewInsertInCorrectOrder::TextOf(const platform::Node& element) const {
    if (auto* area = dynamic_cast<const ViewAreaInsertInCorrect*>(&element)) return area->GetText();
    if (auto* word = dynamic_cast<const ViewEtiqInsertInSentence*>(&element)) return word->GetText();
    return {};
}

void ViewInsertInCorrectOrder::LayoutQuestion() {
    const double space = ExerciseStyle::WordSpace() * Ratio;
    std::vector<FlowUnit> units;
    for (std::size_t i = 0; i < TabElt.size(); ++i) {
        const auto& e = TabElt[i];
        // Measured at full size: the last layout may have drawn it smaller. An area is not
        // scaled, its labels are.
        const auto word = _words.find(e.get());
        const double base = word != _words.end() ? Ratio : 1;
        e->setScale(base);
        const platform::Rect b = e->getBounds(this);
        // The areas hold the tiles that are pressed; the words are only read.
        FlowUnit u{.width = b.w, .height = b.h, .control = word == _words.end()};
        // A mark goes with what it follows; an empty area reads "..." and goes with its word.
        u.keepWithPrevious = i > 0 && WordSplitter::Glued(TextOf(*TabElt[i - 1]), TextOf(*e));
        // The words of a token stand a space of the text apart; everything else touches.
        if (word != _words.end()) {
            u.breakBefore = word->second.breakBefore;
            if (word->second.spaceAfter) u.spaceAfter = space;
        }
        units.push_back(u);
    }
    // An area is not scaled, its labels are.
    LayoutSentenceAndPool(TabElt, std::move(units),
                          [this](std::size_t i) { return _words.contains(TabElt[i].get()) ? Ratio : 1; });
}

bool ViewInsertInCorrectOrder::GiveRightAnswer(int index) {
    // Each area's tiles, in the order the right answer writes them.
    const auto q = questions()[static_cast<std::size_t>(index)];
    std::size_t area = 0;
    for (const auto& t : SentenceText::Split(q.child("answerGood").text().get(), "|")) {
        if (!IsArea(t)) continue;
        std::size_t at = 0;
        for (const auto& text : AreaTexts(t))
            for (const auto& tile : pool())
                if (tile->GetText() == platform::HtmlText::shownText(text)) {
                    Place(tile, area, at++);
                    break;
                }
        ++area;
    }
    return true;
}
