// An exercise file of one kind (ExerciseInput.h) read with the kind's own parsers and graded with
// its own grading functions, question by question, as the content check and the views read it
// (questions beyond the content limits left out); the syntax rules of the kind and the
// typography warnings run on every text.

#include "ExerciseInput.h"

#include "com/Project/Check/CheckReport.h"
#include "com/Project/Check/ContentLimits.h"
#include "com/Project/Check/KindRules.h"
#include "com/Project/Check/Typography.h"
#include "com/Project/Views/ClassActivite/ViewChoixRadio.h"
#include "com/Project/Views/ClassActivite/ViewCorrect.h"
#include "com/Project/Views/ClassActivite/ViewCorrectMultiple.h"
#include "com/Project/Views/ClassActivite/ViewCorrectSingle.h"
#include "com/Project/Views/ClassActivite/ViewEmpty.h"
#include "com/Project/Views/ClassActivite/ViewField.h"
#include "com/Project/Views/ClassActivite/ViewFieldInSentence.h"
#include "com/Project/Views/ClassActivite/ViewInsertInCorrectOrder.h"
#include "com/Project/Views/ClassActivite/ViewInsertInSentence.h"
#include "com/Project/Views/ClassActivite/ViewMaj.h"
#include "com/Project/Views/ClassActivite/ViewOrderSentence.h"
#include "com/Project/Views/KindPieces/CorrectionSentence.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "com/Project/Views/KindPieces/WordSplitter.h"
#include "platform/system/Random.h"
#include "platform/text/HtmlText.h"
#include "platform/text/Unicode.h"

#include <algorithm>
#include <vector>

namespace {

using Node = pugi::xml_node;

// A correction sentence becomes a field that shows as many characters as it counts, and colours
// ranges of them, in order. Its pieces are expected to be whole HTML, which a question's words
// split at its separators can break ("<b" and "r>", say): the ranges are only checked for texts
// without markup.
void checkCorrection(const CorrectionSentence& s, const std::string& source) {
    const auto field = s.MakeField(platform::TextFormat{});
    fuzz::check(field->length() == s.ShownLength(), "the correction field shows another length", s.Html());
    if (source.find_first_of("<&") != std::string::npos) return;
    int last = 0;
    for (const auto& r : s.Ranges()) {
        fuzz::check(r.begin >= last && r.begin < r.end && r.end <= s.ShownLength(),
                    "a correction range outside the shown text or out of order", s.Html());
        fuzz::check(field->textFormatAt(r.begin).color == r.rgb &&
                        field->textFormatAt(r.end - 1).color == r.rgb,
                    "a correction range not in its colour", s.Html());
        last = r.end;
    }
}

// The characters of a shown text less its plain spaces and breaks.
std::string withoutSpaces(const std::string& shown) {
    std::u32string out;
    for (char32_t c : platform::Unicode::toU32(shown))
        if (c != U' ' && c != U'\n' && c != U'\u2028') out += c;
    return platform::Unicode::toUtf8(out);
}

// A piece of a sentence cut into words shows its own characters, word after word; a word holds no
// plain space unless the piece was kept whole. Returns the number of words.
std::size_t checkWords(const std::string& piece) {
    const auto words = WordSplitter::Split(piece);
    std::string cut;
    for (const auto& w : words) {
        fuzz::check(words.size() == 1 || w.shown.find(' ') == std::string::npos, "a word holds a space",
                    piece);
        cut += w.shown;
    }
    fuzz::check(withoutSpaces(cut) == withoutSpaces(platform::HtmlText::shownText(piece)),
                "the words do not show the piece", piece);
    return words.size();
}

void typedAnswer(const std::string& text, const std::vector<std::string>& typed) {
    const ViewField::Question q = ViewField::Parse(text);
    // An empty box is never right, even where the file accepts an empty answer.
    fuzz::check(!ViewField::IsRight(q, "") && !ViewField::IsRight(q, "  "), "an empty box grades right",
                text);
    for (const auto& a : q.answers)
        if (q.playable() && !a.empty() && a == BaseView::trim(a)) {
            fuzz::check(ViewField::IsRight(q, a), "an accepted answer typed does not grade right", a);
            fuzz::check(ViewField::IsRight(q, " " + a + " "), "an accepted answer between spaces", a);
        }
    for (const auto& t : typed)
        ViewField::IsRight(q, t);
}

void typedGaps(const std::string& text, const std::vector<std::string>& typed) {
    const auto elements = ViewFieldInSentence::Parse(text);
    std::size_t units = 0;
    for (const auto& e : elements)
        units += e.gap ? 1 : checkWords(e.word);
    fuzz::check(ViewFieldInSentence::UnitsOf(elements).size() == units, "a unit more or less than the words",
                text);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto& e = elements[i];
        ViewFieldInSentence::ShownWord(elements, i);
        if (!e.gap) continue;
        fuzz::check(!ViewFieldInSentence::IsRight(e, "") && !ViewFieldInSentence::IsRight(e, " "),
                    "an empty box grades right", e.word);
        for (const auto& a : e.answers)
            if (!a.empty() && a == BaseView::trim(a))
                fuzz::check(ViewFieldInSentence::IsRight(e, a), "an accepted answer does not grade right", a);
        for (const auto& t : typed)
            ViewFieldInSentence::IsRight(e, t);
    }
    checkCorrection(ViewFieldInSentence::CorrectionOf(elements), text);
}

void listGaps(const Node& q) {
    const auto groups = ViewEmpty::GroupsOf(q);
    const std::string sentence = q.child("sentence").text().get();
    const auto tokens = ViewEmpty::Tokens(sentence);
    for (const auto& token : tokens) {
        if (!ViewEmpty::IsGap(token)) continue;
        const auto parts = ViewListeTxt::Token::Split(token);
        for (const auto& group : groups)
            for (const auto& c : group)
                ViewEmpty::IsRight(parts.juste, c.id);
        fuzz::check(!ViewEmpty::IsRight(parts.juste, 0), "the unchosen list grades right", token);
    }
    std::string source = sentence;
    for (const auto& group : groups)
        for (const auto& c : group)
            source += c.value;
    checkCorrection(ViewEmpty::CorrectionOf(tokens, groups), source);
}

void multipleChoice(const Node& q) {
    const auto proposals = ViewChoixRadio::ProposalsOf(q);
    std::size_t n = 0;
    for (Node p : q.children("proposal")) {
        fuzz::check(n < proposals.size() &&
                        proposals[n].isGood == (std::string(p.attribute("isGood").value()) == "true"),
                    "a proposal read otherwise than written");
        ++n;
    }
    fuzz::check(n == proposals.size(), "proposals read that the question does not have");
}

void pickOne(const std::string& text) {
    int good = 0;
    for (const auto& item : ViewCorrectSingle::ItemsOf(text))
        good += item.isGood;
    fuzz::check(good <= static_cast<int>(std::count(text.begin(), text.end(), '#')), "items marked unwritten",
                text);
}

void superfluousWord(const std::string& text) {
    const auto words = ViewCorrect::WordsOf(text);
    std::vector<bool> marked, none(words.size(), false);
    bool anyMarked = false;
    for (const auto& w : words) {
        marked.push_back(w.marked);
        anyMarked = anyMarked || w.marked;
    }
    fuzz::check(ViewCorrect::Result(words, marked) == 1, "striking the marked words is not right", text);
    fuzz::check(ViewCorrect::Result(words, none) == (anyMarked ? 0 : 1), "striking nothing", text);
    ViewCorrect::RightSentence(words);
}

void strikeWrongWords(const std::string& text) {
    std::vector<bool> handled;
    for (const auto& e : ViewCorrectMultiple::ElementsOf(text))
        for (const auto& p : ViewCorrectMultiple::PiecesOf(e))
            if (p.choice) handled.push_back(true);
    fuzz::check(ViewCorrectMultiple::Result(handled) == 1, "every choice handled right is not right", text);
    std::vector<bool> wrong(handled.size(), false);
    fuzz::check(ViewCorrectMultiple::Result(wrong) == (wrong.empty() ? 1 : 0), "no choice handled right",
                text);
    if (wrong.size() >= 2) {
        wrong.front() = true;
        fuzz::check(ViewCorrectMultiple::Result(wrong) == 2, "some choices handled right", text);
    }
}

void capitals(const Node& q) {
    const auto words = ViewMaj::WordsOf(q);
    std::vector<bool> right;
    std::string source;
    for (const auto& w : words) {
        ViewMaj::LabelText(w.text);
        right.push_back(w.isGood);
        source += w.text;
    }
    fuzz::check(ViewMaj::Result(words, right) == 1, "the capitals the file marks are not right");
    checkCorrection(ViewMaj::RightSentence(words), source);
}

void insertInSentence(const Node& q) {
    const auto replies = ViewInsertInSentence::RepliesOf(q);
    std::string source = q.child("sentence").text().get();
    const auto tokens = SentenceText::Split(source, "|");
    for (const auto& r : replies)
        source += r.text;
    std::size_t places = 0;
    for (const auto& t : tokens)
        places += t.starts_with("#") ? 1 : checkWords(t);
    fuzz::check(ViewInsertInSentence::Expected(tokens, replies).size() <= places,
                "more expected places than words and gaps");
    checkCorrection(ViewInsertInSentence::CorrectionOf(tokens, replies), source);
}

void sentenceOrder(const Node& q) {
    std::vector<std::string> shown;
    for (const auto& t : SentenceText::Split(q.text().get(), "#"))
        shown.push_back(platform::Unicode::toUtf8(platform::HtmlText::parse(t, platform::CharStyle{}).text));
    ViewOrderSentence::Expected(shown, q.attribute("ponctuationStart").value(),
                                q.attribute("ponctuation").value());
}

void orderedInsertion(const Node& q) {
    const std::string source = q.child("answerGood").text().get();
    const auto tokens = SentenceText::Split(source, "|");
    for (const auto& t : tokens) {
        const auto texts = ViewInsertInCorrectOrder::AreaTexts(t);
        fuzz::check(ViewInsertInCorrectOrder::IsArea(t) || texts.empty(), "a fixed token with tiles", t);
        for (const auto& x : texts)
            platform::HtmlText::shownText(x);
    }
    checkCorrection(ViewInsertInCorrectOrder::CorrectionOf(tokens), source);
}

void question(const std::string& kind, const Node& q, const std::vector<std::string>& typed) {
    const std::string text = q.text().get();
    if (kind == "ViewField")
        typedAnswer(text, typed);
    else if (kind == "ViewFieldInSentence")
        typedGaps(text, typed);
    else if (kind == "ViewEmpty")
        listGaps(q);
    else if (kind == "ViewChoixRadio")
        multipleChoice(q);
    else if (kind == "ViewCorrectSingle")
        pickOne(text);
    else if (kind == "ViewCorrect")
        superfluousWord(text);
    else if (kind == "ViewCorrectMultiple")
        strikeWrongWords(text);
    else if (kind == "ViewMaj")
        capitals(q);
    else if (kind == "ViewInsertInSentence")
        insertInSentence(q);
    else if (kind == "ViewOrderSentence")
        sentenceOrder(q);
    else if (kind == "ViewInsertInCorrectOrder")
        orderedInsertion(q);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietTrace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ExerciseInput in = fuzz::readExercise(data, size);
    if (!in.parsed) return 0;
    platform::Random::seed(1);
    const Node root = in.doc->document_element();

    // What the learner might type: bytes of the input as they are, and with the spaces a phone
    // keyboard adds.
    std::vector<std::string> typed = {
        in.text.substr(0, 16), in.text.substr(in.text.size() - std::min<std::size_t>(16, in.text.size()))};
    typed.push_back(" " + typed[0] + " ");

    CheckReport report;
    report.setFile("fuzz.xml", in.text);
    const Typography::Kind french{true, true};
    Typography::CheckElement(root.child("title"), french, report);
    for (Node c : root.children("consigne"))
        Typography::CheckElement(c, french, report);

    // The view reads the questions and picks each one's instruction, as the content check asks it.
    auto view = ExerciseKinds::create(in.kind, in.doc);
    fuzz::check(view != nullptr, "a kind of the list without a view", in.kind);
    for (const Node& q : view->questions()) {
        // The content check reports a question beyond the content limits and reads no further.
        if (!ContentLimits::Refusal(q, in.kind).empty()) continue;
        view->ConsigneOf(q);
        KindRules::Check(in.kind, q, report);
        Typography::CheckElement(q, Typography::Kind{false, true}, report);
        Typography::WrongAccent(q.text().get());
        question(in.kind, q, typed);
    }
    Typography::CheckApostrophes(root, report);
    for (const auto& e : report.entries())
        fuzz::check(e.line >= 0, "a report line before the file", e.message);
    return 0;
}
