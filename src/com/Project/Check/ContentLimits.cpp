#include "com/Project/Check/ContentLimits.h"

#include "com/Project/Check/XmlWalk.h"
#include "com/Project/Views/ClassActivite/ViewEmpty.h"
#include "com/Project/Views/ClassActivite/ViewInsertInCorrectOrder.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "platform/system/Trace.h"
#include "platform/text/Unicode.h"

#include <iterator>
#include <vector>

namespace {
// The characters of the texts inside a node.
std::size_t charsOf(const pugi::xml_node& node) {
    std::size_t n = 0;
    XmlWalk::Inside(node, [&n](const pugi::xml_node& c) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            n += platform::Unicode::length(c.value());
        return c.type() == pugi::node_element;
    });
    return n;
}

// Removes a node from its parent, leaves first: the library frees a removed node's children in
// a recursion as deep as they nest.
void removeWhole(pugi::xml_node node) {
    for (pugi::xml_node c = node; c != node || c.first_child();) {
        while (c.first_child())
            c = c.first_child();
        pugi::xml_node parent = c.parent();
        parent.remove_child(c);
        c = parent;
    }
    node.parent().remove_child(node);
}

// The first attribute of an element beyond the limit, as "an attribute title of N characters,
// more than 200"; empty when there is none.
std::string longAttribute(const pugi::xml_node& element, pugi::xml_attribute* which = nullptr) {
    for (pugi::xml_attribute a : element.attributes())
        if (const std::size_t n = platform::Unicode::length(a.value());
            n > ContentLimits::kMaxAttributeChars) {
            if (which) *which = a;
            return std::string("an attribute ") + a.name() + " of " + std::to_string(n) +
                   " characters, more than " + std::to_string(ContentLimits::kMaxAttributeChars);
        }
    return {};
}
} // namespace

std::string ContentLimits::Refusal(const pugi::xml_node& question, const std::string& kind) {
    // One walk: the characters of the question's texts, and the first attribute beyond its limit.
    std::size_t chars = 0;
    std::string attribute = longAttribute(question);
    XmlWalk::Inside(question, [&](const pugi::xml_node& c) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            chars += platform::Unicode::length(c.value());
        if (c.type() != pugi::node_element) return false;
        if (attribute.empty()) attribute = longAttribute(c);
        return true;
    });
    if (chars > kMaxQuestionChars)
        return "a question of " + std::to_string(chars) + " characters, more than " +
               std::to_string(kMaxQuestionChars);
    if (!attribute.empty()) return "a question with " + attribute;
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
    // Gaps of a sentence: a list in each token holding a '#', a typed box or a drop place in each
    // piece between '|' that starts with one (the correction colours every gap, and lays out
    // slower the more there are).
    std::size_t gaps = 0;
    if (kind == "ViewEmpty") {
        for (const std::string& t : ViewEmpty::Tokens(question.child("sentence").text().get()))
            gaps += ViewEmpty::IsGap(t);
    } else if (kind == "ViewFieldInSentence" || kind == "ViewInsertInSentence") {
        const pugi::xml_node text = kind == "ViewFieldInSentence" ? question : question.child("sentence");
        for (const std::string& piece : SentenceText::Split(text.text().get(), "|"))
            gaps += piece.starts_with("#");
    }
    if (gaps > static_cast<std::size_t>(kMaxChoices))
        return "a question of " + std::to_string(gaps) + " gaps, more than " + std::to_string(kMaxChoices);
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
        removeWhole(q);
}

std::vector<ContentLimits::Excess> ContentLimits::TrimFrame(pugi::xml_document& doc) {
    struct Text {
        const char* element;
        const char* what;
        std::size_t limit;
    };
    static constexpr Text kTexts[] = {{"title", "a title", kMaxTitleChars},
                                      {"consigne", "an instruction", kMaxInstructionChars},
                                      {"texte", "a text", kMaxMessageChars}};
    std::vector<Excess> found;
    std::vector<pugi::xml_node> emptied;
    XmlWalk::Inside(doc, [&](const pugi::xml_node& c) {
        if (c.type() != pugi::node_element) return false;
        // A question's texts and attributes count in its own refusal.
        if (std::string(c.name()) == "question") return false;
        pugi::xml_attribute a;
        for (std::string why; !(why = longAttribute(c, &a)).empty();) {
            found.push_back({c.offset_debug(), why});
            pugi::xml_node(c).remove_attribute(a);
        }
        for (const Text& t : kTexts)
            if (std::string(c.name()) == t.element)
                if (const std::size_t n = charsOf(c); n > t.limit) {
                    found.push_back({c.offset_debug(), std::string(t.what) + " of " + std::to_string(n) +
                                                           " characters, more than " +
                                                           std::to_string(t.limit)});
                    emptied.push_back(c);
                    return false;
                }
        return true;
    });
    for (pugi::xml_node n : emptied)
        while (n.first_child())
            removeWhole(n.first_child());
    return found;
}
