#include "com/Project/Views/ClassActivite/ViewMaj.h"

#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "com/Project/Views/KindPieces/SentenceFlow.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "com/Project/Views/KindPieces/WordSplitter.h"
#include "platform/scene/Events.h"
#include "platform/text/HtmlText.h"
#include "platform/text/Unicode.h"

namespace {
const std::vector<std::string> kJoins = {"'", "-"};
}

std::vector<ViewMaj::Word> ViewMaj::WordsOf(const pugi::xml_node& question) {
    std::vector<Word> out;
    for (pugi::xml_node w : question.children("word"))
        out.push_back({w.text().get(), std::string(w.attribute("isGood").value()) == "1"});
    return out;
}

std::string ViewMaj::LabelText(const std::string& word) {
    return SentenceText::EndsWithAny(word, kJoins) ? word : word + "\u00A0";
}

int ViewMaj::Result(const std::vector<Word>& words, const std::vector<bool>& capitalised) {
    int right = 0, errors = 0, g = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool cap = i < capitalised.size() && capitalised[i];
        g += words[i].isGood;
        if (cap && words[i].isGood)
            ++right;
        else if (cap || words[i].isGood)
            ++errors;
    }
    return ResultOf(right == g && errors == 0, static_cast<std::size_t>(right));
}

CorrectionSentence ViewMaj::RightSentence(const std::vector<Word>& words) {
    CorrectionSentence s;
    for (const Word& w : words) {
        const std::u32string t = platform::Unicode::toU32(w.text);
        if (w.isGood && !t.empty()) {
            s.Append(platform::Unicode::toUpper(platform::Unicode::toUtf8(t[0])),
                     ExerciseStyle::kCorrectionGreen);
            s.Append(platform::Unicode::toUtf8(std::u32string_view(t).substr(1)));
        } else {
            s.Append(w.text);
        }
        if (!SentenceText::EndsWithAny(s.Html(), kJoins)) s.Append(" ");
    }
    return s;
}

ViewMaj::ViewMaj(std::shared_ptr<pugi::xml_document> xml) : WordMarkingView(std::move(xml)) {}

std::vector<bool> ViewMaj::FlagsOf(const pugi::xml_node& question) const {
    std::vector<bool> out;
    for (const Word& w : WordsOf(question))
        out.push_back(w.isGood);
    return out;
}

void ViewMaj::BuildQuestion(const pugi::xml_node& question) {
    const platform::TextFormat format = ExerciseStyle::Text();
    TabTxtProp = WordsOf(question);
    for (const Word& w : TabTxtProp) {
        auto label = std::make_shared<ViewBtEtiqMaj>(LabelText(w.text), format, w.isGood, false);
        // The pressed word changes width: the sentence flows again.
        // The scrolling is set afresh only when the content's height changes: setting it afresh
        // shows the content from its top, which would take the pressed word away.
        AddLabel(label, platform::events::CHANGE, [this](platform::Event&) {
            const double before = GetHeight();
            Resize(largeurMax, hauteurMax);
            if (host() && GetHeight() != before) host()->UpadteScroll();
        });
    }
}

int ViewMaj::Grade() {
    std::vector<bool> capitalised;
    for (const auto& l : labels()) {
        capitalised.push_back(l->selected());
        if (l->selected() != l->isGood()) l->SetColor(ExerciseStyle::kWrongRed);
    }
    return Result(TabTxtProp, capitalised);
}

void ViewMaj::BuildCorrection() {
    AddCorrectionField(RightSentence(TabTxtProp).MakeField(ExerciseStyle::Text()));
}

void ViewMaj::LayoutQuestion() {
    std::vector<FlowUnit> units;
    for (std::size_t i = 0; i < labels().size(); ++i) {
        const auto& l = labels()[i];
        // Measured at full size: the last layout may have drawn it smaller.
        l->setScale(Ratio);
        FlowUnit u{.width = l->width(), .height = l->height(), .control = true};
        // A word that joins the next one (l', italo-) meets it letter to letter: the margins of
        // the two fields would otherwise read as a space. The two stay on one row, as a closing
        // mark stays with its word.
        const bool joins = i < TabTxtProp.size() && SentenceText::EndsWithAny(TabTxtProp[i].text, kJoins);
        if (joins) u.spaceAfter = -2 * platform::TextField::kGutter * Ratio;
        if (i > 0 && i < TabTxtProp.size())
            u.keepWithPrevious = SentenceText::EndsWithAny(TabTxtProp[i - 1].text, kJoins) ||
                                 WordSplitter::Glued(platform::HtmlText::shownText(TabTxtProp[i - 1].text),
                                                     platform::HtmlText::shownText(TabTxtProp[i].text));
        units.push_back(u);
    }
    FlowRows(labels(), units, SentenceFlow::WordRows(MargeH, largeurMax, posY, MargeV));
}
