// An exercise file of one kind grown past the fuzzer's 4 KB inputs, in size and depth, then read
// and played as the app reads and plays it (ExercisePlay.h). The input: a byte for the kind, a
// byte saying what grows, a byte for how much, then the file (ExerciseInput.h's, less its kind
// byte). What grows:
//   bit 0  the texts of each question, repeated up to the question's limit of characters;
//   bit 1  depth: the first question, the title and the first instruction end in a chain of
//          nested elements, up to 180,000 deep each, and the title's text nests its markup;
//   bit 2  every attribute, repeated up to the attributes' limit;
//   bit 3  the title and the instructions, repeated up to their limits;
//   bit 4  past the limits: each of the above grows to three times its limit, which the reading
//          must leave out as the app does.
// A grown file larger than the app reads is not played. Replayed with GROWN_OUT=FILE set, an
// input leaves its grown file there.

#include "ExerciseInput.h"
#include "ExercisePlay.h"

#include "com/Project/Check/XmlWalk.h"
#include "platform/system/Package.h"
#include "platform/text/Unicode.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr std::size_t kMaxInput = 4096;
constexpr int kMaxDepth = 180000;

enum Grow : std::uint8_t { Texts = 1, Depth = 2, Attributes = 4, Frame = 8, PastLimits = 16 };

// The characters of the texts inside a node.
std::size_t charsOf(const pugi::xml_node& node) {
    std::size_t n = 0;
    XmlWalk::Inside(node, [&n](const pugi::xml_node& c) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            n += platform::Unicode::length(c.value());
        return true;
    });
    return n;
}

// A text repeated until it holds about `chars` characters (at least once).
std::string repeated(const std::string& text, std::size_t chars) {
    const std::size_t length = std::max<std::size_t>(1, platform::Unicode::length(text));
    std::string out = text;
    for (std::size_t n = length; n + length <= chars; n += length)
        out += text;
    return out;
}

// The number of characters a text grows to: `amount`/255 of the way from what it holds to its
// limit, or to three times its limit past the limits.
std::size_t target(std::size_t holds, std::size_t limit, std::uint8_t amount, bool past) {
    const std::size_t top = past ? 3 * limit : limit;
    if (holds >= top) return holds;
    return holds + (top - holds) * amount / 255;
}

// Every text inside `node` repeated by the same factor, so that together they hold about `chars`.
void growTexts(pugi::xml_node node, std::size_t chars) {
    const std::size_t holds = charsOf(node);
    if (holds == 0 || chars <= holds) return;
    const std::size_t factor = chars / holds;
    std::vector<pugi::xml_node> texts;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) texts.push_back(c);
        for (pugi::xml_node d = c.first_child(); d; d = d.next_sibling())
            if (d.type() == pugi::node_pcdata || d.type() == pugi::node_cdata) texts.push_back(d);
    }
    for (pugi::xml_node t : texts) {
        const std::string value = t.value();
        t.set_value(repeated(value, platform::Unicode::length(value) * factor).c_str());
    }
}

// A chain of `depth` nested elements at the end of `node`, a word at its bottom.
void growDepth(pugi::xml_node node, int depth) {
    pugi::xml_node at = node;
    for (int i = 0; i < depth; ++i)
        at = at.append_child("b");
    at.append_child(pugi::node_pcdata).set_value("x");
}

void growAttributes(pugi::xml_node node, std::uint8_t amount, bool past) {
    for (pugi::xml_attribute a : node.attributes()) {
        const std::string value = a.value();
        const std::size_t holds = platform::Unicode::length(value);
        a.set_value(repeated(value.empty() ? std::string("1") : value,
                             target(holds, ContentLimits::kMaxAttributeChars, amount, past))
                        .c_str());
    }
    for (pugi::xml_node c : node.children())
        if (c.type() == pugi::node_element) growAttributes(c, amount, past);
}

void grow(pugi::xml_document& doc, std::uint8_t what, std::uint8_t amount) {
    const bool past = what & PastLimits;
    pugi::xml_node root = doc.document_element();
    if (what & Attributes) growAttributes(root, amount, past);
    for (pugi::xml_node q : root.children("question")) {
        if (what & Texts) growTexts(q, target(charsOf(q), ContentLimits::kMaxQuestionChars, amount, past));
    }
    // The first question, the title and the first instruction nest deep: three chains that fit
    // a file the app reads.
    if ((what & Depth) && root.child("question")) growDepth(root.child("question"), kMaxDepth * amount / 255);
    pugi::xml_node title = root.child("title");
    if ((what & Frame) && title)
        growTexts(title, target(charsOf(title), ContentLimits::kMaxTitleChars, amount, past));
    for (pugi::xml_node c : root.children("consigne"))
        if (what & Frame) growTexts(c, target(charsOf(c), ContentLimits::kMaxInstructionChars, amount, past));
    if (what & Depth) {
        if (title) {
            // Markup nested inside the title's text, within its characters.
            const int nest = static_cast<int>(amount) / 16;
            std::string text = title.text().get();
            for (int i = 0; i < nest; ++i)
                text = "<b>" + text + "</b>";
            title.text().set(text.c_str());
            growDepth(title, kMaxDepth * amount / 255);
        }
        if (pugi::xml_node c = root.child("consigne")) growDepth(c, kMaxDepth * amount / 255);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietTrace();
    fuzz::useShippedPackageAndFonts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || size > kMaxInput) return 0;
    const std::uint8_t what = data[1], amount = data[2];
    std::string file(1, static_cast<char>(data[0]));
    file.append(reinterpret_cast<const char*>(data + 3), size - 3);
    fuzz::ExerciseInput small =
        fuzz::readExercise(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    if (!small.parsed || !small.doc->document_element()) return 0;
    grow(*small.doc, what, amount);
    // The grown file as the app reads it: its text, then the one reader.
    std::ostringstream text;
    small.doc->save(text, "", pugi::format_raw);
    // GROWN_OUT=FILE keeps the grown file of a replayed input, to read or to check.
    if (const char* out = std::getenv("GROWN_OUT")) std::ofstream(out) << text.str();
    if (text.str().size() > platform::Package::kMaxFileBytes) return 0;
    auto doc = std::make_shared<pugi::xml_document>();
    fuzz::check(fuzz::parseAsApp(text.str(), *doc), "a grown file the app cannot read", small.kind);
    fuzz::playExercise(small.kind, doc);
    return 0;
}
