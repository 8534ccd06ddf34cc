#include "com/Project/Views/ClassActivite/ViewCorrectMultiple.h"

#include "com/Outils/FontManager.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "com/Project/Views/KindPieces/SentenceFlow.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "com/Project/Views/KindPieces/WordSplitter.h"
#include "platform/text/HtmlText.h"

#include <optional>

namespace {
const std::string kOpen = "<-";
const std::string kClose = "->";
bool has(const std::string& s, const std::string& mark) {
    return s.find(mark) != std::string::npos;
}
} // namespace

std::vector<std::string> ViewCorrectMultiple::ElementsOf(const std::string& sentence) {
    std::vector<std::string> out;
    std::string group;
    bool inGroup = false;
    for (const std::string& token : SentenceText::Split(sentence, " ")) {
        if (inGroup) {
            if (has(token, kClose)) {
                out.push_back(group + token);
                inGroup = false;
            } else {
                group += token + " ";
            }
        } else if (has(token, kOpen) && !has(token, kClose)) {
            inGroup = true;
            group = token + " ";
        } else {
            out.push_back(token);
        }
    }
    return out;
}

std::vector<ViewCorrectMultiple::Piece> ViewCorrectMultiple::PiecesOf(const std::string& element) {
    if (!has(element, kOpen)) return {Piece{false, element + " "}};
    std::vector<std::string> flat;
    for (const std::string& a : SentenceText::Split(element, kOpen))
        for (const std::string& b : SentenceText::Split(a, kClose))
            flat.push_back(b);
    std::vector<Piece> out;
    for (const std::string& piece : flat) {
        if (!has(piece, "|")) {
            out.push_back(Piece{false, piece});
            continue;
        }
        for (const std::string& c : SentenceText::Split(piece, "|")) {
            const bool wrong = c.starts_with("#");
            out.push_back(Piece{true, wrong ? c.substr(1) : c, !wrong});
        }
    }
    return out;
}

int ViewCorrectMultiple::Result(const std::vector<bool>& handledRight) {
    std::size_t right = 0;
    for (bool h : handledRight)
        right += h;
    return ResultOf(right == handledRight.size(), right);
}

ViewCorrectMultiple::ViewCorrectMultiple(std::shared_ptr<pugi::xml_document> xml)
    : BaseView(std::move(xml), Consignes::Whole) {}

void ViewCorrectMultiple::ClearQuestion() {
    TabEltQuestion.clear();
    TabElt.clear();
    TabRep.clear();
    TabEltCor.clear();
    _gluedElt.clear();
    _gluedCor.clear();
}

std::vector<std::shared_ptr<platform::Node>> ViewCorrectMultiple::Build(bool correction,
                                                                        std::vector<bool>& glued) {
    const platform::TextFormat text = ExerciseStyle::Text();
    const platform::TextFormat green = ExerciseStyle::Text(ExerciseStyle::kCorrectionGreen);
    std::vector<std::shared_ptr<platform::Node>> out;
    glued.clear();
    // What was shown last: a group's texts hold on to its choices, a closing mark to its word.
    std::optional<Piece> last;
    for (const std::string& element : TabEltQuestion) {
        const bool group = has(element, kOpen);
        for (const Piece& p : PiecesOf(element)) {
            // The text written right before a group holds on to its first choice, the text right
            // after it to its last one; a word follows the sentence's own glue.
            bool holds = false;
            if (last && group)
                holds = p.choice ? !last->choice && !last->text.empty() : last->choice && !p.text.empty();
            else if (last)
                holds = WordSplitter::Glued(trim(platform::HtmlText::shownText(last->text)),
                                            platform::HtmlText::shownText(p.text));
            if (!p.choice) {
                // A text stands as its words, each with the spaces the sentence gives it, so that
                // the sentence wraps between them.
                const auto words = WordSplitter::Split(p.text);
                for (std::size_t k = 0; k < words.size(); ++k) {
                    const WordSplitter::Word& w = words[k];
                    const std::string shown =
                        (k == 0 && w.spaceBefore ? " " : "") + w.html + (w.spaceAfter ? " " : "");
                    auto field = FontManager::getInstance().getTextFieldTF(shown, -1, -1, &text);
                    field->setName("mot");
                    field->setScale(Ratio);
                    addChild(field);
                    out.push_back(field);
                    glued.push_back(k == 0 ? holds : w.glued);
                }
                last = p;
                continue;
            }
            std::shared_ptr<platform::Node> node;
            if (!correction) {
                auto label = std::make_shared<ViewBtEtiqBarre>(p.text, text, p.isGood);
                label->setName("choix");
                label->Active();
                TabRep.push_back(label);
                AddControl(label);
                node = label;
            } else if (p.isGood) {
                // A right choice of the correction may be struck and restored: it is graded
                // by nobody, and scrolling leaves it alone.
                auto label = std::make_shared<ViewBtEtiqBarre>(p.text, green, true);
                label->setName("juste");
                label->Active();
                node = label;
            } else {
                continue;
            }
            node->setScale(Ratio);
            addChild(node);
            out.push_back(node);
            glued.push_back(holds);
            last = p;
        }
    }
    return out;
}

void ViewCorrectMultiple::BuildQuestion(const pugi::xml_node& question) {
    TabEltQuestion = ElementsOf(question.text().get());
    TabElt = Build(false, _gluedElt);
}

int ViewCorrectMultiple::Grade() {
    std::vector<bool> handled;
    for (const auto& c : TabRep) {
        handled.push_back(c->isGood() != c->selected());
        if (!handled.back()) c->SetColor(ExerciseStyle::kWrongRed);
    }
    return Result(handled);
}

void ViewCorrectMultiple::BuildCorrection() {
    TabEltCor = Build(true, _gluedCor);
}

void ViewCorrectMultiple::Flow(const std::vector<std::shared_ptr<platform::Node>>& elements,
                               const std::vector<bool>& glued) {
    std::vector<FlowUnit> units;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // Measured at full size: the last layout may have drawn it smaller.
        elements[i]->setScale(Ratio);
        const platform::Rect b = elements[i]->getBounds(this);
        FlowUnit u{.width = b.w, .height = b.h, .keepWithPrevious = i < glued.size() && glued[i]};
        // Two choices side by side stand a little apart.
        const bool choice = dynamic_cast<ViewBtEtiqBarre*>(elements[i].get()) != nullptr;
        if (choice && i + 1 < elements.size() && dynamic_cast<ViewBtEtiqBarre*>(elements[i + 1].get()))
            u.spaceAfter = 10 * Ratio;
        u.control = choice;
        units.push_back(u);
    }
    FlowRows(elements, units, SentenceFlow::WordRows(MargeH, largeurMax, posY, MargeV));
}

void ViewCorrectMultiple::LayoutQuestion() {
    Flow(TabElt, _gluedElt);
}

void ViewCorrectMultiple::LayoutCorrection() {
    Flow(TabEltCor, _gluedCor);
}

bool ViewCorrectMultiple::GiveRightAnswer(int index) {
    (void)index;
    // The wrong choices are struck, the right ones left.
    for (const auto& l : choices())
        if (!l->isGood()) l->selected(true);
    return true;
}

bool ViewCorrectMultiple::EmptyAnswerIsRight(int index) const {
    // A sentence whose choices are all right.
    for (const auto& e : ElementsOf(questions()[static_cast<std::size_t>(index)].text().get()))
        for (const auto& p : PiecesOf(e))
            if (p.choice && !p.isGood) return false;
    return true;
}
