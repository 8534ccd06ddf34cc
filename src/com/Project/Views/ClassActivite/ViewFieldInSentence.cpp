#include "com/Project/Views/ClassActivite/ViewFieldInSentence.h"

#include "com/Outils/FontManager.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "com/Project/Views/KindPieces/SentenceFlow.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "com/Project/Views/KindPieces/TypedAnswer.h"
#include "com/Project/Views/KindPieces/WordSplitter.h"
#include "platform/scene/Stage.h"
#include "platform/text/Unicode.h"

namespace {
const std::string& kEnDash = SentenceText::kEnDash;
// Marks after a gap that close up to it, in the question and in the correction.
const std::vector<std::string> kClosesUp = {",", ".", ";", ":", "?", "!", "("};
// Marks that take back the space left before them when they begin an answer.
const std::vector<std::string> kAnswerClosesUp = {",", ".", ";", "!", "?"};

std::size_t codePoints(const std::string& s) {
    return platform::Unicode::toU32(s).size();
}

// The start of the last character of a UTF-8 text (its size when the text is empty).
std::size_t lastCharStart(const std::string& s) {
    if (s.empty()) return 0;
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

// Whether the character from i on is a punctuation mark, which closes up to the word before it.
bool isPunctuation(const std::string& s, std::size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return std::ispunct(c) != 0;
    return s.compare(i, std::string::npos, "\u2026") == 0 || s.compare(i, std::string::npos, "\u00BB") == 0;
}

// The gap's answer ends with an elision, which holds on to the word after it.
bool elided(const ViewFieldInSentence::Element& e) {
    return e.gap && !e.answers.empty() &&
           SentenceText::EndsWithAny(e.answers.back(), SentenceText::kApostrophes);
}
} // namespace

std::vector<ViewFieldInSentence::Element> ViewFieldInSentence::Parse(const std::string& question) {
    std::vector<Element> out;
    for (const std::string& piece : SentenceText::Split(question, "|")) {
        Element e;
        e.word = piece;
        e.gap = !piece.empty() && piece[0] == '#';
        if (e.gap) {
            if (piece.size() > 1 && piece[1] == '[')
                e.answers = TypedAnswer::Alternatives(piece.size() >= 3 ? piece.substr(2, piece.size() - 3)
                                                                        : std::string());
            else
                e.answers = {piece.substr(1)};
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<ViewFieldInSentence::Unit> ViewFieldInSentence::UnitsOf(const std::vector<Element>& elements) {
    std::vector<Unit> out;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        const Element* before = i > 0 ? &elements[i - 1] : nullptr;
        // What the unit before shows, read for the glue.
        const std::string previous = out.empty() ? std::string() : out.back().shown;
        if (e.gap) {
            Unit u;
            u.element = i;
            u.gap = true;
            // A gap holds on to nothing before it: a box that does not fit opens the next row,
            // whatever stands before it, which keeps its place. Taking a word along would leave
            // the box beside it past the edge, or a whole row drawn smaller, when that word starts
            // its row.
            u.shiftBefore = before && before->gap;
            out.push_back(u);
            continue;
        }
        const std::vector<WordSplitter::Word> words = WordSplitter::Split(e.word);
        for (std::size_t k = 0; k < words.size(); ++k) {
            const WordSplitter::Word& w = words[k];
            Unit u;
            u.element = i;
            u.html = w.html;
            u.shown = w.shown;
            u.spaceAfter = k + 1 < words.size() ? w.spaceAfter : ShownWord(elements, i).ends_with(" ");
            if (k > 0) {
                u.glued = w.glued;
                u.breakBefore = w.breakBefore;
            } else if (before) {
                // What is glued to the unit before it goes down with it: punctuation after a gap,
                // the word after an elided answer, anything after a word that holds back its
                // space.
                const bool closesUp = SentenceText::StartsWithAny(w.shown, kClosesUp);
                u.glued = before->gap ? closesUp || elided(*before)
                                      : !ShownWord(elements, i - 1).ends_with(" ") ||
                                            WordSplitter::Glued(previous, w.shown);
                u.breakBefore = e.word.starts_with(kEnDash);
                u.shiftBefore = before->gap && !closesUp;
            }
            out.push_back(u);
        }
    }
    return out;
}

bool ViewFieldInSentence::IsRight(const Element& gap, const std::string& typed) {
    return TypedAnswer::IsRight(gap.answers, typed);
}

std::string ViewFieldInSentence::ShownWord(const std::vector<Element>& elements, std::size_t i) {
    std::optional<std::string_view> next;
    if (i + 1 < elements.size()) next = elements[i + 1].word;
    const std::string& word = elements[i].word;
    return SentenceText::FollowedBySpace(word, next) ? word + " " : word;
}

CorrectionSentence ViewFieldInSentence::CorrectionOf(const std::vector<Element>& elements) {
    CorrectionSentence s;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        if (e.gap) {
            std::string answer = TypedAnswer::Shown(e.answers);
            if (s.EndsWith(" ") && SentenceText::StartsWithAny(answer, kAnswerClosesUp)) s.DropLastChar();
            s.AppendText(answer, ExerciseStyle::kCorrectionGreen);
            continue;
        }
        const Element* before = i > 0 ? &elements[i - 1] : nullptr;
        const bool spaceBefore =
            before && before->gap && !elided(*before) && !SentenceText::StartsWithAny(e.word, kClosesUp);
        std::string t(spaceBefore ? 1 : 0, ' ');
        if (i > 0 && e.word.starts_with(kEnDash)) s.AppendBreak();
        t += e.word;
        std::optional<std::string_view> next;
        if (i + 1 < elements.size()) next = elements[i + 1].word;
        const bool spaceFollows = SentenceText::FollowedBySpace(e.word, next);
        // The hint, from the first opening bracket to the last closing one, is not part of the
        // sentence.
        std::size_t open = t.find('('), close = t.rfind(')');
        if (open != std::string::npos && close != std::string::npos && close > open)
            t.erase(open, close - open + 1);
        std::string single;
        for (std::size_t k = 0; k < t.size(); ++k) {
            single += t[k];
            if (t[k] == ' ' && k + 1 < t.size() && t[k + 1] == ' ') ++k;
        }
        t = single;
        // Punctuation left behind a hint closes up to the word before it. A letter or a digit
        // keeps its space: a one-letter word after a gap stays a word of its own.
        std::size_t last = lastCharStart(t);
        if (last >= 1 && t[last - 1] == ' ' && isPunctuation(t, last)) t.erase(last - 1, 1);
        s.Append(t);
        if (spaceFollows && !s.EndsWith(" ")) s.Append(" ");
    }
    return s;
}

ViewFieldInSentence::ViewFieldInSentence(std::shared_ptr<pugi::xml_document> xml)
    : BaseView(std::move(xml), Consignes::ByIdentifier) {}

std::optional<std::vector<std::string>> ViewFieldInSentence::TypedAnswersOf(const platform::Node* box) const {
    return TypedAnswer::AnswersOf(box, TabRep, TabJuste);
}

void ViewFieldInSentence::ClearQuestion() {
    TabEltQuestion.clear();
    TabElt.clear();
    _units.clear();
    TabJuste.clear();
    TabRep.clear();
}

void ViewFieldInSentence::BuildQuestion(const pugi::xml_node& question) {
    TabEltQuestion = Parse(question.text().get());
    _units = UnitsOf(TabEltQuestion);
    auto& fonts = FontManager::getInstance();
    platform::TextFormat text = ExerciseStyle::Text();
    for (const Unit& u : _units) {
        const Element& e = TabEltQuestion[u.element];
        std::shared_ptr<platform::TextField> field;
        if (u.gap) {
            // The longest alternative (the first of equally long ones) sizes the box for good.
            std::string longest;
            for (const auto& a : e.answers)
                if (codePoints(a) > codePoints(longest)) longest = a;
            double width = platform::TextField::measure(longest + "   ", text, false).w;
            field = fonts.getTextFieldInput("", width, -1, &text);
            field->setName("reponse");
            field->setAutoSize(platform::AutoSize::None);
            field->setWordWrap(false);
            field->setMultiline(false);
            field->setMaxChars(static_cast<int>(codePoints(longest)) + 3);
            field->setBorder(true);
            field->setBorderColor(ExerciseStyle::kTextColor);
            TabJuste.push_back(e.answers);
            TabRep.push_back(field);
            AddInputControl(field);
        } else {
            field = fonts.getTextFieldTF(u.html, -1, -1, &text);
            field->setName("mot");
        }
        field->setScale(Ratio);
        addChild(field);
        TabElt.push_back(field);
    }
}

int ViewFieldInSentence::Grade() {
    return TypedAnswer::GradeAll(stage(), TabRep, TabJuste);
}

void ViewFieldInSentence::BuildCorrection() {
    AddCorrectionField(CorrectionOf(TabEltQuestion).MakeField(ExerciseStyle::Text()));
}

void ViewFieldInSentence::LayoutQuestion() {
    const double space = ExerciseStyle::WordSpace() * Ratio;
    std::vector<FlowUnit> units;
    for (std::size_t i = 0; i < TabElt.size(); ++i) {
        const Unit& u = _units[i];
        // Measured at full size: the last layout may have drawn it smaller.
        TabElt[i]->setScale(Ratio);
        units.push_back(FlowUnit{.width = TabElt[i]->width(),
                                 .height = TabElt[i]->height(),
                                 .breakBefore = u.breakBefore,
                                 .shiftBefore = u.shiftBefore ? 10.0 : 0.0,
                                 .spaceAfter = u.spaceAfter ? space : 0.0,
                                 .keepWithPrevious = u.glued});
    }
    FlowRows(TabElt, units, SentenceFlow::GapRows(MargeH, largeurMax, posY, MargeV));
}

bool ViewFieldInSentence::GiveRightAnswer(int index) {
    // Each gap's first accepted answer, typed in its box.
    TypedAnswer::Accepted accepted;
    for (const auto& e : Parse(questions()[static_cast<std::size_t>(index)].text().get()))
        if (e.gap) accepted.push_back(e.answers);
    TypedAnswer::TypeFirst(TabRep, accepted);
    return true;
}
