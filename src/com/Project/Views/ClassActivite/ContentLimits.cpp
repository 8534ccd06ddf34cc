#include "com/Project/Views/ClassActivite/ContentLimits.h"

#include "com/Project/Views/ClassActivite/SentenceText.h"
#include "com/Project/Views/ClassActivite/ViewInsertInCorrectOrder.h"
#include "platform/Trace.h"
#include "platform/Unicode.h"

#include <iterator>
#include <vector>

namespace {
// The characters of the texts inside a node, however deep its elements nest: walked in a loop, so
// that a file of many nested elements cannot use up the stack.
std::size_t charsOf(const pugi::xml_node& node) {
    std::size_t n = 0;
    pugi::xml_node c = node.first_child();
    while (c) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            n += platform::Unicode::length(c.value());
        if (c.type() == pugi::node_element && c.first_child()) {
            c = c.first_child();
            continue;
        }
        while (!c.next_sibling()) {
            c = c.parent();
            if (c == node) return n;
        }
        c = c.next_sibling();
    }
    return n;
}
} // namespace

std::string ContentLimits::Refusal(const pugi::xml_node& question, const std::string& kind) {
    const std::size_t chars = charsOf(question);
    if (chars > kMaxQuestionChars)
        return "a question of " + std::to_string(chars) + " characters, more than " +
               std::to_string(kMaxQuestionChars);
    int elements = 0;
    for (pugi::xml_node c : question.children())
        elements += c.type() == pugi::node_element;
    if (elements > kMaxChoices)
        return "a question of " + std::to_string(elements) +
               " elements (choices, replies, pairs), more than " + std::to_string(kMaxChoices);
    // Tiles written in a text: a sentence to put in order holds them one between each "#"; an
    // ordered insertion's areas ("|#a#b|") hold theirs beside its other tiles, each a tile of the
    // pool (every tile placed lays the sentence out again).
    std::size_t tiles = 0;
    if (kind == "ViewOrderSentence") {
        tiles = SentenceText::Split(question.text().get(), "#").size();
    } else if (kind == "ViewInsertInCorrectOrder") {
        const auto others = question.children("other");
        tiles = static_cast<std::size_t>(std::distance(others.begin(), others.end()));
        for (const std::string& t : SentenceText::Split(question.child("answerGood").text().get(), "|"))
            tiles += ViewInsertInCorrectOrder::AreaTexts(t).size();
    }
    if (tiles > static_cast<std::size_t>(kMaxChoices))
        return "a question of " + std::to_string(tiles) + " tiles, more than " + std::to_string(kMaxChoices);
    return {};
}

void ContentLimits::Apply(pugi::xml_document& doc, const std::string& file, const std::string& kind) {
    pugi::xml_node root = doc.document_element();
    std::vector<pugi::xml_node> refused;
    int kept = 0;
    for (pugi::xml_node q : root.children("question")) {
        if (std::string why = Refusal(q, kind); !why.empty()) {
            platform::Trace::line("[Activite] " + file + ": " + why + ": left out");
            refused.push_back(q);
        } else if (++kept > kMaxQuestions) {
            refused.push_back(q);
        }
    }
    if (kept > kMaxQuestions)
        platform::Trace::line("[Activite] " + file + ": " + std::to_string(kept) + " questions, more than " +
                              std::to_string(kMaxQuestions) + ": the first " + std::to_string(kMaxQuestions) +
                              " are played");
    for (pugi::xml_node q : refused)
        root.remove_child(q);
}
