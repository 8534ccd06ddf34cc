#include "com/Project/Views/ClassActivite/ViewOrderSentence.h"

#include "com/Outils/FontManager.h"
#include "com/Project/Views/ClassActivite/ExerciseStyle.h"
#include "com/Project/Views/ClassActivite/SentenceFlow.h"
#include "com/Project/Views/ClassActivite/SentenceText.h"
#include "com/Project/Views/ClassActivite/WordSplitter.h"
#include "platform/Events.h"
#include "platform/HtmlText.h"
#include "platform/TouchTargets.h"
#include "platform/Trace.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {
const std::string kNbsp = "\u00A0";

} // namespace

std::string ViewOrderSentence::Expected(const std::vector<std::string>& texts, const std::string& start,
                                        const std::string& end) {
    return start + CapitalizeFirstLetter(SentenceText::Join(texts, " ")) + end;
}

ViewOrderSentence::ViewOrderSentence(std::shared_ptr<pugi::xml_document> xml)
    : BaseView(std::move(xml), Consignes::Whole),
      // Every tile stands in the row: a tap on another tile puts the chosen one beside it.
      _choice(*this, {.inPool = [](const TileDrag::Tile&) { return false; },
                      .isPlace = [this](platform::Point p) { return IsPlace(p); },
                      .place = [this](const TileDrag::Tile& t, platform::Point p) { PlaceAt(t, p); },
                      .busy = [this] { return ObjCurrentMove.moving(); }}) {
    backdropRule = BackdropRule::LowestChild;
}

void ViewOrderSentence::ClearQuestion() {
    _choice.Clear();
    ObjCurrentMove.Clear();
    TabEltQuestion.clear();
    TabElt.clear();
    IdInsertionEtiq = -1;
    SprPosition.reset();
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
    for (const std::string& text : TabEltQuestion) {
        if (text.starts_with(kNbsp)) platform::Trace::line("fjdbhdjf");
        auto tile = ObjCurrentMove.MakeTile(
            text, format, Ratio, [this](const TileDrag::Tile& t) { StartDragEtiq(t); },
            [this](bool keep) { StopDragEtiq(keep); });
        addChild(tile);
        TabElt.push_back(tile);
    }
    SprPosition = TileDrag::MakeMarker(Ratio, TabElt.empty() ? 0 : TabElt.front()->height());
    addChild(SprPosition);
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

void ViewOrderSentence::StartDragEtiq(TileDrag::Tile tile) {
    if (ObjCurrentMove.moving()) return;
    if (host()) host()->LockScroll();
    auto at = std::find(TabElt.begin(), TabElt.end(), tile);
    if (at == TabElt.end()) return;
    _origin = static_cast<std::size_t>(at - TabElt.begin());
    TakeOut(tile);
    // The tile stays where it was, half transparent, while the marker shows where it will go.
    addChild(SprPosition);
    ObjCurrentMove.Begin(*this, tile, false, false, [this](platform::Point p) { TestPositionEtiq(p); });
    Resize(largeurMax, hauteurMax);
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

FlowGap ViewOrderSentence::RowGapAt(platform::Point p) const {
    return SentenceFlow::GapAt(TileDrag::StageBoxes(TabElt), p, false,
                               platform::TouchTargets::reachOf(*this));
}

void ViewOrderSentence::TestPositionEtiq(platform::Point p) {
    SprPosition->setVisible(false);
    IdInsertionEtiq = -1;
    const double gap = 2.5 * Ratio;
    const std::vector<platform::Rect> boxes = TileDrag::StageBoxes(TabElt);
    if (const FlowGap g = RowGapAt(p); g.unit >= 0) {
        IdInsertionEtiq = g.index();
        const platform::Rect& b = boxes[static_cast<std::size_t>(g.unit)];
        platform::Point at = globalToLocal({g.after ? b.x + b.w + gap : b.x - gap, b.y});
        SprPosition->setPosition(at.x, at.y);
        SprPosition->setVisible(true);
        return;
    }
    if (boxes.empty()) return;
    // Right of the whole row: the marker shows where the row ends, but nothing is dropped there.
    const platform::Rect& last = boxes.back();
    if (p.x > last.x + last.w) {
        platform::Point at = globalToLocal({last.x + last.w + gap, last.y});
        SprPosition->setPosition(at.x, at.y);
        SprPosition->setVisible(true);
    }
}

void ViewOrderSentence::StopDragEtiq(bool keepTarget) {
    SprPosition->setVisible(false);
    const std::optional<platform::Point> tap =
        keepTarget ? ObjCurrentMove.TapAt(TapSlop()) : std::optional<platform::Point>();
    TileDrag::Tile tile = ObjCurrentMove.End();
    if (tile) {
        tile->setAlpha(1);
        if (tap) {
            // Back where it stood; the layout writes it as the first or the last again.
            TabElt.insert(TabElt.begin() + static_cast<std::ptrdiff_t>(std::min(_origin, TabElt.size())),
                          tile);
        } else {
            // A drag never chooses, and lets go of the tile chosen before.
            _choice.Clear();
            Land(tile, keepTarget ? IdInsertionEtiq : -1);
        }
    }
    IdInsertionEtiq = -1;
    Resize(largeurMax, hauteurMax);
    if (host()) host()->UnLockScroll();
    if (tile && tap) _choice.TileTapped(tile, *tap);
}

void ViewOrderSentence::Land(const TileDrag::Tile& tile, int index) {
    if (index >= 0)
        TabElt.insert(TabElt.begin() + std::min<std::ptrdiff_t>(index, std::ssize(TabElt)), tile);
    else
        TabElt.push_back(tile);
}

bool ViewOrderSentence::IsPlace(platform::Point p) const {
    if (TabElt.empty()) return false;
    if (RowGapAt(p).unit >= 0) return true;
    const platform::Rect last = TabElt.back()->getBounds(nullptr);
    return p.x > last.x + last.w && p.y >= last.y && p.y <= last.y + last.h;
}

void ViewOrderSentence::PlaceAt(const TileDrag::Tile& tile, platform::Point p) {
    // The place is read on the row as the learner sees it, the chosen tile still in it.
    const int index = TileDrag::IndexWithout(TabElt, tile, RowGapAt(p).index());
    TakeOut(tile);
    Land(tile, index);
    Resize(largeurMax, hauteurMax);
}

void ViewOrderSentence::Place(TileDrag::Tile tile, std::size_t index) {
    auto at = std::find(TabElt.begin(), TabElt.end(), tile);
    if (at == TabElt.end()) return;
    _choice.Clear();
    TabElt.erase(at);
    TabElt.insert(TabElt.begin() + static_cast<std::ptrdiff_t>(std::min(index, TabElt.size())), tile);
    Resize(largeurMax, hauteurMax);
}

std::string ViewOrderSentence::Answer() const {
    std::vector<std::string> texts;
    for (const auto& t : TabElt)
        texts.push_back(t->GetText());
    return SentenceText::Join(texts, " ");
}

int ViewOrderSentence::Grade() {
    if (ObjCurrentMove.moving()) StopDragEtiq(false);
    _choice.Clear();
    for (const auto& t : TabElt)
        t->UnActive();
    const std::string answer = Answer();
    platform::Trace::line("[ViewOrderSentence] " + answer + " / " + txtJuste);
    return answer == txtJuste ? 1 : 0;
}

void ViewOrderSentence::BuildCorrection() {
    const platform::TextFormat green = ExerciseStyle::Text(ExerciseStyle::kCorrectionGreen);
    TFReponse = FontManager::getInstance().getTextFieldTF(txtJuste, 1000, -1, &green);
    TFReponse->setName("correction");
    TFReponse->setScale(Ratio);
    addChild(TFReponse);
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
    FlowSettings rows = SentenceFlow::GapRows(MargeH, largeurMax, posY, MargeV);
    rows.leastTouch = LeastTouch();
    FlowLayout flow = SentenceFlow::Layout(units, rows);
    for (std::size_t i = 0; i < TabElt.size(); ++i) {
        TabElt[i]->setPosition(flow.positions[i].x, flow.positions[i].y);
        TabElt[i]->setScale(Ratio * flow.scales[i]);
    }
    posY = static_cast<int>(flow.bottom);
}
