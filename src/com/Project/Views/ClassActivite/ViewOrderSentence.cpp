#include "com/Project/Views/ClassActivite/ViewOrderSentence.h"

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

} // namespace

std::string ViewOrderSentence::Expected(const std::vector<std::string>& texts, const std::string& start,
                                        const std::string& end) {
    return start + CapitalizeFirstLetter(SentenceText::Join(texts, " ")) + end;
}

ViewOrderSentence::ViewOrderSentence(std::shared_ptr<pugi::xml_document> xml)
    : TileKindView(std::move(xml), {.follow = false}) {}

void ViewOrderSentence::ClearQuestion() {
    TileKindView::ClearQuestion();
    TabEltQuestion.clear();
    TabElt.clear();
}

void ViewOrderSentence::BuildQuestion(const pugi::xml_node& question) {
    PonctuationEnd = question.attribute("ponctuation").value();
    PonctuationStart = question.attribute("ponctuationStart").value();
    const platform::TextFormat format = ExerciseStyle::Text();
    TabEltQuestion = SentenceText::Split(question.text().get(), "#");
    // The tiles are read as they show.
    std::vector<std::string> shownTexts;
    for (const auto& t : TabEltQuestion)
        shownTexts.push_back(
            platform::Unicode::toUtf8(platform::HtmlText::parse(t, platform::CharStyle{}).text));
    txtJuste = Expected(shownTexts, PonctuationStart, PonctuationEnd);
    TabEltQuestion = MelangeTab(TabEltQuestion);
    for (const std::string& text : TabEltQuestion)
        // A tile that starts with a no-break space is traced with the system's own line, which
        // reads as it stands: keep it.
        if (text.starts_with(kNbsp)) platform::Trace::line("fjdbhdjf");
    TabElt = drag().MakeTiles(TabEltQuestion, format);
    AddMarkerFor(TabElt);
}

void ViewOrderSentence::UpdateFormatTextEtiq() {
    for (std::size_t i = 0; i < TabElt.size(); ++i) {
        const auto& tile = TabElt[i];
        std::string text = tile->GetText();
        if (i == 0) {
            if (!PonctuationStart.empty() && text.starts_with(PonctuationStart))
                text.erase(0, PonctuationStart.size());
            tile->SetText(PonctuationStart + CapitalizeFirstLetter(text));
            if (!PonctuationStart.empty() && TabElt.size() > 1) {
                std::string second = TabElt[1]->GetText();
                if (second.starts_with(PonctuationStart))
                    TabElt[1]->SetText(second.substr(PonctuationStart.size()));
            }
            continue;
        }
        if (!tile->GetMajLock()) text = platform::Unicode::toLower(text);
        if (i + 1 == TabElt.size() && !PonctuationEnd.empty()) {
            if (!text.ends_with(PonctuationEnd)) text += PonctuationEnd;
            std::string before = TabElt[i - 1]->GetText();
            if (before.ends_with(PonctuationEnd))
                TabElt[i - 1]->SetText(before.substr(0, before.size() - PonctuationEnd.size()));
        }
        if (text != tile->GetText()) tile->SetText(text);
    }
}

void ViewOrderSentence::TakeOut(const TileDrag::Tile& tile) {
    auto at = std::find(TabElt.begin(), TabElt.end(), tile);
    if (at == TabElt.end()) return;
    std::string text = tile->GetText();
    if (at == TabElt.begin()) {
        if (!PonctuationStart.empty() && text.starts_with(PonctuationStart))
            text.erase(0, PonctuationStart.size());
        if (!tile->GetMajLock()) text = platform::Unicode::toLower(text);
    }
    if (at + 1 == TabElt.end() && !PonctuationEnd.empty() && text.ends_with(PonctuationEnd))
        text.erase(text.size() - PonctuationEnd.size());
    if (text != tile->GetText()) tile->SetText(text);
    TabElt.erase(at);
}

std::optional<TileDrag::Target> ViewOrderSentence::TargetAt(platform::Point p) const {
    if (TabElt.empty()) return std::nullopt;
    const double gap = 2.5 * Ratio;
    if (const FlowGap g = SentenceFlow::GapAt(TilePool::StageBoxes(TabElt), p, false,
                                              platform::TouchTargets::reachOf(*this));
        g.unit >= 0) {
        const platform::Rect b = TabElt[static_cast<std::size_t>(g.unit)]->getBounds(nullptr);
        return TileDrag::Target{{0, g.index()}, platform::Point{g.after ? b.x + b.w + gap : b.x - gap, b.y}};
    }
    const platform::Rect last = TabElt.back()->getBounds(nullptr);
    if (p.x > last.x + last.w && p.y >= last.y && p.y <= last.y + last.h)
        return TileDrag::Target{{0, -1}, platform::Point{last.x + last.w + gap, last.y}};
    return std::nullopt;
}

std::optional<TileDrag::Place> ViewOrderSentence::PlaceOf(const TileDrag::Tile& tile) const {
    // Every tile stands in the row: a tap on another tile puts the chosen one beside it.
    return TileDrag::Place{0, static_cast<int>(GetPosInArray(tile, TabElt).value_or(TabElt.size()))};
}

void ViewOrderSentence::Land(const TileDrag::Tile& tile, const TileDrag::Place& place) {
    TileDrag::InsertAt(TabElt, tile, place.index);
}

void ViewOrderSentence::Place(TileDrag::Tile tile, std::size_t index) {
    if (!GetPosInArray(tile, TabElt)) return;
    drag().Move(tile, {0, static_cast<int>(index)});
}

std::string ViewOrderSentence::Answer() const {
    std::vector<std::string> texts;
    for (const auto& t : TabElt)
        texts.push_back(t->GetText());
    return SentenceText::Join(texts, " ");
}

int ViewOrderSentence::Grade() {
    SettleTiles();
    for (const auto& t : TabElt)
        t->UnActive();
    const std::string answer = Answer();
    platform::Trace::line("[ViewOrderSentence] " + answer + " / " + txtJuste);
    return answer == txtJuste ? 1 : 0;
}

void ViewOrderSentence::BuildCorrection() {
    AddCorrectionText(txtJuste);
}

void ViewOrderSentence::LayoutQuestion() {
    UpdateFormatTextEtiq();
    std::vector<FlowUnit> units;
    for (std::size_t i = 0; i < TabElt.size(); ++i) {
        const auto& t = TabElt[i];
        // Measured at full size: the last layout may have drawn it smaller.
        t->setScale(Ratio);
        // A tile is moved whole, so it is never cut; a mark goes with the tile it follows.
        units.push_back(
            FlowUnit{.width = t->width(),
                     .height = t->height(),
                     .spaceAfter = 5 * Ratio,
                     .keepWithPrevious = i > 0 && WordSplitter::Glued(TabElt[i - 1]->GetText(), t->GetText()),
                     .control = true});
    }
    FlowRows(TabElt, units, SentenceFlow::GapRows(MargeH, largeurMax, posY, MargeV));
}

bool ViewOrderSentence::GiveRightAnswer(int index) {
    // A tile is known by its text without the marks the row writes on the first and the last.
    const auto q = questions()[static_cast<std::size_t>(index)];
    const std::string start = q.attribute("ponctuationStart").value(),
                      end = q.attribute("ponctuation").value();
    const auto bare = [&](std::string t) {
        if (!start.empty() && t.starts_with(start)) t.erase(0, start.size());
        if (!end.empty() && t.ends_with(end)) t.erase(t.size() - end.size());
        return platform::Unicode::toLower(t);
    };
    std::size_t placed = 0;
    for (const auto& want : SentenceText::Split(q.text().get(), "#")) {
        const auto& tiles = row();
        for (std::size_t k = placed; k < tiles.size(); ++k)
            if (bare(tiles[k]->GetText()) == bare(platform::HtmlText::shownText(want))) {
                Place(tiles[k], placed++);
                break;
            }
    }
    return true;
}

bool ViewOrderSentence::EmptyAnswerIsRight(int index) const {
    (void)index;
    // The tiles come shuffled, and a short sentence's may come in their own order.
    return true;
}
