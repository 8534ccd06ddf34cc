#include "com/Project/Check/KindRules.h"

#include "com/Project/Views/AccentBar.h"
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
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "platform/text/HtmlText.h"
#include "platform/text/Unicode.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {
using Node = pugi::xml_node;

// A distractor that reads as a right answer once spaces and apostrophes are made alike is a right
// answer the kind grades wrong, or a form the learner cannot tell from it.
void checkDistractors(const std::vector<std::string>& rights, const std::vector<std::string>& wrongs,
                      const Node& at, CheckReport& report) {
    for (const auto& w : wrongs)
        for (const auto& r : rights)
            if (KindRules::Alike(w) == KindRules::Alike(r)) {
                report.fault(at, "the distractor \"" + w + "\" reads as the right answer \"" + r +
                                     "\" once spaces and apostrophes are made alike");
                break;
            }
}

// A list of alternatives is written "[a¤b]": its brackets close and no alternative is empty.
void checkAlternatives(const std::string& piece, const std::vector<std::string>& answers, const Node& q,
                       CheckReport& report) {
    if (piece.starts_with("[") && !piece.ends_with("]"))
        report.fault(q, "the list of answers \"" + piece + "\" has no closing ']'");
    if (!piece.starts_with("[") && piece.ends_with("]"))
        report.fault(q, "the list of answers \"" + piece + "\" has no opening '['");
    for (const auto& a : answers)
        if (BaseView::trim(a).empty()) {
            report.fault(q, "an empty accepted answer in \"" + piece + "\"");
            break;
        }
}

// An accepted answer is compared with what the learner types, letter for letter, and shown in the
// correction as HTML: markup, an entity or a line break in it shows one thing and grades another.
void checkTypable(const std::vector<std::string>& answers, const Node& q, CheckReport& report) {
    for (const auto& a : answers)
        if (a.find_first_of("<>&\n\r\t") != std::string::npos) {
            report.fault(q,
                         "the accepted answer \"" + a +
                             "\" holds markup, an entity or a line break: typing what the correction shows "
                             "grades wrong");
            return;
        }
}

// The accent bar's apostrophe key types one apostrophe for a box, the one its answers use: some
// accepted answer must use no other, or the box cannot be answered with the bar.
void checkBarApostrophe(const std::string& piece, const std::vector<std::string>& answers, const Node& q,
                        CheckReport& report) {
    const std::string bar = AccentBar::ApostropheFor(answers);
    const std::string other = bar == "'" ? "\u2019" : "'";
    for (const auto& a : answers)
        if (a.find(other) == std::string::npos) return;
    report.fault(q, "every accepted answer in \"" + piece + "\" has a " + other +
                        " apostrophe, which the accent bar does not type (it types " + bar + ")");
}

// A "#" of markup ("&#233;", a colour "#FF0000") splits a question as a separator does.
bool markupHash(const std::string& text) {
    return text.find("&#") != std::string::npos || text.find("=\"#") != std::string::npos ||
           text.find("='#") != std::string::npos;
}

void typedAnswer(const Node& q, CheckReport& report) {
    const std::string text = q.text().get();
    if (markupHash(text))
        report.fault(q, "a '#' inside markup splits the question; write the letter or colour otherwise");
    auto parsed = ViewField::Parse(text);
    if (!parsed.playable()) {
        report.fault(q, "the question splits into " + std::to_string(parsed.form()) +
                            " pieces at '#'; write answer, prompt#answer or prompt#prefix#answer");
        return;
    }
    checkAlternatives(parsed.pieces.back(), parsed.answers, q, report);
    checkBarApostrophe(parsed.pieces.back(), parsed.answers, q, report);
    checkTypable(parsed.answers, q, report);
}

void typedGaps(const Node& q, CheckReport& report) {
    const std::string text = q.text().get();
    if (markupHash(text))
        report.fault(q, "a '#' inside markup makes a gap; write the letter or colour otherwise");
    int gaps = 0;
    for (const auto& e : ViewFieldInSentence::Parse(text)) {
        if (e.gap) {
            ++gaps;
            checkAlternatives(e.word.substr(e.word.find('#') + 1), e.answers, q, report);
            checkBarApostrophe(e.word.substr(e.word.find('#') + 1), e.answers, q, report);
            checkTypable(e.answers, q, report);
        } else if (e.word.starts_with(" ") || e.word.ends_with(" ")) {
            report.fault(q, "spaces around '|' in \"" + e.word + "\"");
        } else if (std::count(e.word.begin(), e.word.end(), '(') > 1) {
            report.fault(q, "two hints in one word \"" + e.word + "\"");
        }
    }
    if (gaps == 0) report.fault(q, "the sentence has no gap (a word \"#answer\" between '|')");
}

// Replies are named by their ids: a second reply of an id is one the question cannot name.
void checkRepeatedIds(const Node& q, CheckReport& report) {
    std::set<std::string> ids;
    for (Node r : q.children("reply"))
        if (!ids.insert(std::to_string(BaseView::ReadId(r.attribute("id").value()))).second)
            report.fault(r, "two replies share the id \"" + std::string(r.attribute("id").value()) +
                                "\"; the app keeps the first");
}

void listGaps(const Node& q, CheckReport& report) {
    if (!q.child("sentence")) {
        report.fault(q, "the question has no <sentence>");
        return;
    }
    checkRepeatedIds(q, report);
    auto groups = ViewEmpty::GroupsOf(q);
    int gaps = 0;
    for (const auto& token : ViewEmpty::Tokens(q.child("sentence").text().get())) {
        if (!ViewEmpty::IsGap(token)) continue;
        ++gaps;
        auto parts = ViewListeTxt::Token::Split(token);
        const int id = BaseView::ReadId(parts.juste.c_str());
        const std::vector<ViewListeTxt::Choice>* group = nullptr;
        for (const auto& g : groups)
            for (const auto& c : g)
                if (c.id == id) group = &g;
        if (!group) {
            report.fault(q.child("sentence"), "the gap \"" + token + "\" names no reply");
        } else if (group->size() < 2) {
            report.fault(q.child("sentence"), "the list of the gap \"" + token + "\" has a single choice");
        } else {
            std::vector<std::string> right, wrong;
            for (const auto& c : *group)
                (c.id == id ? right : wrong).push_back(c.value);
            checkDistractors(right, wrong, q.child("sentence"), report);
        }
    }
    if (gaps == 0) report.fault(q.child("sentence"), "the sentence has no gap (a word holding \"#id#\")");
    for (Node r : q.children("reply"))
        if (BaseView::trim(r.text().get()).empty()) report.fault(r, "an empty reply");
}

void multipleChoice(const Node& q, CheckReport& report) {
    int good = 0, n = 0;
    for (Node p : q.children("proposal")) {
        ++n;
        const std::string v = p.attribute("isGood").value();
        if (v != "true" && v != "false")
            report.fault(p, "isGood=\"" + v +
                                "\": only \"true\" marks the right proposal, \"false\" the others");
        if (BaseView::trim(p.text().get()).empty()) report.fault(p, "an empty proposal");
    }
    std::vector<std::string> right, wrong;
    for (const auto& p : ViewChoixRadio::ProposalsOf(q)) {
        good += p.isGood;
        (p.isGood ? right : wrong).push_back(p.text);
    }
    checkDistractors(right, wrong, q, report);
    if (n < 2) report.fault(q, "a question needs two proposals or more");
    if (good != 1) report.fault(q, std::to_string(good) + " right proposals; a question has exactly one");
}

void pickOne(const Node& q, CheckReport& report) {
    auto items = ViewCorrectSingle::ItemsOf(q.text().get());
    int good = 0;
    for (const auto& it : items) {
        good += it.isGood;
        if (BaseView::trim(it.text).empty()) report.fault(q, "an empty item between '|'");
    }
    std::vector<std::string> right, wrong;
    for (const auto& it : items)
        (it.isGood ? right : wrong).push_back(it.text);
    checkDistractors(right, wrong, q, report);
    if (items.size() < 2) report.fault(q, "a question needs two items or more, between '|'");
    if (good != 1) report.fault(q, std::to_string(good) + " items marked '#'; a question has exactly one");
}

void superfluousWord(const Node& q, CheckReport& report) {
    const std::string text = q.text().get();
    for (const auto& token : SentenceText::Split(text, " ")) {
        if (token.empty()) {
            report.fault(q, "two spaces in a row make an empty word");
            break;
        }
        if (token.starts_with("#") && (token.size() < 3 || !token.ends_with("#")))
            report.fault(q, "the word to strike \"" + token + "\" is written \"#word#\"");
    }
}

void strikeWrongWords(const Node& q, CheckReport& report) {
    int groups = 0;
    for (const auto& e : ViewCorrectMultiple::ElementsOf(q.text().get())) {
        int choices = 0;
        std::vector<std::string> right, wrong;
        for (const auto& p : ViewCorrectMultiple::PiecesOf(e)) {
            if (!p.choice) continue;
            ++choices;
            if (BaseView::trim(p.text).empty()) report.fault(q, "an empty choice in \"" + e + "\"");
            (p.isGood ? right : wrong).push_back(p.text);
        }
        checkDistractors(right, wrong, q, report);
        if (choices == 0) continue;
        ++groups;
        if (choices < 2) report.fault(q, "the group \"" + e + "\" has a single choice");
    }
    if (groups == 0) report.fault(q, "the sentence has no group of choices, or one left open to its end");
}

void capitals(const Node& q, CheckReport& report) {
    auto words = ViewMaj::WordsOf(q);
    if (words.empty()) report.fault(q, "the question has no word");
    for (const auto& w : words)
        if (BaseView::trim(w.text).empty()) report.fault(q, "an empty word");
    for (Node w : q.children("word")) {
        const std::string v = w.attribute("isGood").value();
        if (w.attribute("isGood") && v != "1" && v != "0")
            report.fault(w, "isGood=\"" + v + "\": only \"1\" marks a word to capitalise");
        const std::string text = platform::HtmlText::shownText(w.text().get());
        // The learner's press writes the capital: a word written with it already cannot be
        // capitalised, nor told from one that is not to be.
        const std::u32string letters = platform::Unicode::toU32(text);
        const std::string first = letters.empty() ? "" : platform::Unicode::toUtf8(letters[0]);
        if (v == "1" && platform::Unicode::toLower(first) != first)
            report.fault(
                w, "the word \"" + text +
                       "\" to capitalise is written with its capital already; write it in small letters");
    }
}

void matching(const Node& q, CheckReport& report) {
    std::set<std::string> ids, used;
    int answers = 0, props = 0;
    for (Node r : q.children("reponse")) {
        ++answers;
        if (!ids.insert(r.attribute("id").value()).second)
            report.fault(r, "two answers share the id \"" + std::string(r.attribute("id").value()) + "\"");
    }
    for (Node p : q.children("proposition")) {
        ++props;
        const std::string to = p.attribute("idReponse").value();
        if (!ids.count(to))
            report.fault(p,
                         "the proposition names the answer \"" + to + "\", which the question does not have");
        else if (!used.insert(to).second)
            report.fault(p, "two propositions name the answer \"" + to + "\"");
    }
    std::vector<std::string> right, wrong;
    for (Node r : q.children("reponse"))
        (used.count(r.attribute("id").value()) ? right : wrong).push_back(r.text().get());
    checkDistractors(right, wrong, q, report);
    if (props == 0) report.fault(q, "the question has no pair to match (no <proposition>)");
    if (answers < props) report.fault(q, "fewer answers than propositions");
}

void insertInSentence(const Node& q, CheckReport& report) {
    if (!q.child("sentence")) {
        report.fault(q, "the question has no <sentence>");
        return;
    }
    auto replies = ViewInsertInSentence::RepliesOf(q);
    std::set<std::string> ids;
    for (const auto& r : replies)
        if (!ids.insert(r.id).second)
            report.fault(q, "two replies share the id \"" + r.id + "\"; a gap names the first");
    for (const auto& r : replies)
        if (BaseView::trim(platform::HtmlText::shownText(r.text)).empty())
            report.fault(q, "an empty tile (a reply with no text)");
    int gaps = 0;
    for (const auto& t : SentenceText::Split(q.child("sentence").text().get(), "|")) {
        if (t.empty()) report.fault(q.child("sentence"), "an empty word between '|'");
        if (!t.starts_with("#")) continue;
        ++gaps;
        bool named =
            std::any_of(replies.begin(), replies.end(), [&](const auto& r) { return r.id == t.substr(1); });
        if (!named) report.fault(q.child("sentence"), "the gap \"" + t + "\" names no reply");
    }
    if (gaps == 0) report.fault(q.child("sentence"), "the sentence has no gap (\"#id\" between '|')");
    std::set<std::string> placed;
    for (const auto& t : SentenceText::Split(q.child("sentence").text().get(), "|"))
        if (t.starts_with("#")) placed.insert(t.substr(1));
    std::vector<std::string> right, wrong;
    for (const auto& r : replies)
        (placed.count(r.id) ? right : wrong).push_back(r.text);
    checkDistractors(right, wrong, q, report);
}

void sentenceOrder(const Node& q, CheckReport& report) {
    auto tiles = SentenceText::Split(q.text().get(), "#");
    if (tiles.size() < 2) report.fault(q, "a sentence to order needs two tiles or more, between '#'");
    // With three tiles and the end mark on the last, two orders are left, and one of them is
    // the French order.
    else if (tiles.size() < 5)
        report.warning(q, std::to_string(tiles.size()) + " tiles: a sentence to order has five or more, "
                                                         "so that its order is something to find");
    for (const auto& t : tiles)
        if (BaseView::trim(t).empty()) {
            report.fault(q, "an empty tile between '#'");
            break;
        }
}

void orderedInsertion(const Node& q, CheckReport& report) {
    Node good = q.child("answerGood");
    if (!good) {
        report.fault(q, "the question has no <answerGood>");
        return;
    }
    int areas = 0;
    for (const auto& t : SentenceText::Split(good.text().get(), "|")) {
        if (!ViewInsertInCorrectOrder::IsArea(t)) continue;
        ++areas;
        for (const auto& x : ViewInsertInCorrectOrder::AreaTexts(t))
            if (BaseView::trim(x).empty()) report.fault(good, "an empty tile in the area \"" + t + "\"");
    }
    if (areas == 0) report.fault(good, "the sentence has no drop area (a word \"#tile#tile\" between '|')");
    std::vector<std::string> right, wrong;
    for (const auto& t : SentenceText::Split(good.text().get(), "|"))
        for (const auto& x : ViewInsertInCorrectOrder::AreaTexts(t))
            right.push_back(x);
    for (Node o : q.children("other")) {
        wrong.push_back(o.text().get());
        if (BaseView::trim(platform::HtmlText::shownText(o.text().get())).empty())
            report.fault(o, "an empty tile (an <other> with no text)");
    }
    checkDistractors(right, wrong, q, report);
}
} // namespace

void KindRules::Check(const std::string& kind, const pugi::xml_node& q, CheckReport& report) {
    if (kind == "ViewField")
        typedAnswer(q, report);
    else if (kind == "ViewFieldInSentence")
        typedGaps(q, report);
    else if (kind == "ViewEmpty")
        listGaps(q, report);
    else if (kind == "ViewChoixRadio")
        multipleChoice(q, report);
    else if (kind == "ViewCorrectSingle")
        pickOne(q, report);
    else if (kind == "ViewCorrect")
        superfluousWord(q, report);
    else if (kind == "ViewCorrectMultiple")
        strikeWrongWords(q, report);
    else if (kind == "ViewMaj")
        capitals(q, report);
    else if (kind == "ViewAsso")
        matching(q, report);
    else if (kind == "ViewInsertInSentence")
        insertInSentence(q, report);
    else if (kind == "ViewOrderSentence")
        sentenceOrder(q, report);
    else if (kind == "ViewInsertInCorrectOrder")
        orderedInsertion(q, report);
}

void KindRules::CheckInstruction(const pugi::xml_node& consigne, CheckReport& report) {
    if (const int n = WordsOf(consigne.text().get()); n > kMaxInstructionWords)
        report.warning(consigne, "an instruction of " + std::to_string(n) + " words, more than " +
                                     std::to_string(kMaxInstructionWords) +
                                     ": keep what the learner must do and the rule's one point");
}

int KindRules::WordsOf(const std::string& html) {
    int words = 0;
    bool inWord = false;
    for (char32_t c : platform::Unicode::toU32(platform::HtmlText::shownText(html))) {
        // A letter or a digit: the ASCII ones and the accented letters; marks, the no-break space
        // and the typographic punctuation are none.
        const bool letter = (c < 0x80 && std::isalnum(static_cast<int>(c))) ||
                            (c >= 0xC0 && c != 0xD7 && c != 0xF7 && (c < 0x2000 || c > 0x206F));
        words += letter && !inWord;
        inWord = letter;
    }
    return words;
}

std::string KindRules::Alike(const std::string& html) {
    std::string out;
    for (char32_t c : platform::Unicode::toU32(platform::HtmlText::shownText(html))) {
        if (c == U' ' || c == U'\u00A0') continue;
        out += platform::Unicode::toUtf8(c == U'\u2019' ? U'\'' : c);
    }
    return out;
}
