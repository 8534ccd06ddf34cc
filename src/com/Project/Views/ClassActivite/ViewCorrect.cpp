#include "com/Project/Views/ClassActivite/ViewCorrect.h"

#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "com/Project/Views/KindPieces/SentenceFlow.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "com/Project/Views/KindPieces/WordSplitter.h"
#include "platform/text/HtmlText.h"
#include "platform/text/Unicode.h"

std::vector<ViewCorrect::Word> ViewCorrect::WordsOf(const std::string& sentence) {
    std::vector<Word> out;
    for (const std::string& token : SentenceText::Split(sentence, " ")) {
        if (!token.starts_with("#")) {
            out.push_back({token, false});
            continue;
        }
        // The closing mark is taken off whatever it is: the last character goes.
        std::u32string t = platform::Unicode::toU32(token);
        std::u32string inner = t.size() >= 2 ? t.substr(1, t.size() - 2) : std::u32string();
        out.push_back({platform::Unicode::toUtf8(inner), true});
    }
    return out;
}

int ViewCorrect::Result(const std::vector<Word>& words, const std::vector<bool>& struck) {
    int m = 0, r = 0, w = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        m += words[i].marked;
        if (i < struck.size() && struck[i]) (words[i].marked ? r : w) += 1;
    }
    return ResultOf(m == r - w, static_cast<std::size_t>(r));
}

std::string ViewCorrect::RightSentence(const std::vector<Word>& words) {
    std::string out;
    for (const Word& w : words)
        if (!w.marked) out += w.text + " ";
    return out;
}

ViewCorrect::ViewCorrect(std::shared_ptr<pugi::xml_document> xml) : WordMarkingView(std::move(xml)) {}

std::vector<bool> ViewCorrect::FlagsOf(const pugi::xml_node& question) const {
    std::vector<bool> out;
    for (const Word& w : WordsOf(question.text().get()))
        out.push_back(w.marked);
    return out;
}

void ViewCorrect::BuildQuestion(const pugi::xml_node& question) {
    const platform::TextFormat format = ExerciseStyle::Text();
    TabEltQuestion = WordsOf(question.text().get());
    for (const Word& w : TabEltQuestion) {
        auto label = std::make_shared<ViewBtEtiqBarre>(w.text, format, w.marked, false, false);
        // A word struck clears any other strike: at most one word is struck.
        AddLabel(label, ViewBtEtiqBarre::EVENT_PRESS, [this](platform::Event& e) {
            auto* pressed = e.targetAs<ViewBtEtiqBarre>();
            for (const auto& l : labels())
                if (l.get() != pressed) l->selected(false);
        });
    }
}

int ViewCorrect::Grade() {
    std::vector<bool> struck;
    for (const auto& l : labels()) {
        struck.push_back(l->selected());
        if (l->selected() && !l->isGood()) l->SetColor(ExerciseStyle::kWrongRed);
    }
    return Result(TabEltQuestion, struck);
}

void ViewCorrect::BuildCorrection() {
    AddCorrectionText(RightSentence(TabEltQuestion));
}

void ViewCorrect::LayoutQuestion() {
    // The words stand apart by the room each label keeps beside its word and the margins of
    // their fields: a little more than a space of the text, so that a struck word's line stays
    // clear of the words beside it.
    std::vector<FlowUnit> units;
    for (std::size_t i = 0; i < labels().size(); ++i) {
        const auto& l = labels()[i];
        // The label's own box, the room beside its word included.
        const platform::Rect b = l->box();
        const bool glued =
            i > 0 && WordSplitter::Glued(platform::HtmlText::shownText(TabEltQuestion[i - 1].text),
                                         platform::HtmlText::shownText(TabEltQuestion[i].text));
        units.push_back(FlowUnit{
            .width = b.w * Ratio, .height = b.h * Ratio, .keepWithPrevious = glued, .control = true});
    }
    // A row's first word starts at the margin, as the texts above and below it do; its room
    // stands left of it.
    const double left = MargeH - ViewBtEtiqBarre::kSideRoom * Ratio;
    FlowRows(labels(), units, SentenceFlow::WordRows(left, largeurMax, posY, MargeV));
}
