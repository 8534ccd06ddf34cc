#include "com/Project/Views/ClassActivite/WordSplitter.h"

#include "com/Project/Views/ClassActivite/SentenceText.h"
#include "platform/HtmlText.h"

#include <optional>

namespace {

const std::vector<std::string> kClosing = {",",      ".",      ";", ":", "!",     "?",
                                           "\u00BB", "\u2026", ")", "]", "\u00A0"};
const std::vector<std::string> kHolding = {"'",      "\u2019", "\u00AB", "(",      "[",
                                           "\u00BF", "\u00A1", "\u2013", "\u2014", "\u00A0"};

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A tag of the source starting at s[i] == '<': its extent, its lower-case name and whether it
// closes or closes itself. Nothing when the '<' begins no tag, which then is text.
struct Tag {
    std::size_t end = 0; // just past the '>'
    std::string name;
    bool closing = false;
    bool selfClosing = false;
};

std::optional<Tag> readTag(std::string_view s, std::size_t i) {
    Tag tag;
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '!' || s[j] == '?')) {
        // A comment or a declaration shows nothing; it is read as a tag that opens nothing.
        const std::size_t close = s.find('>', j);
        if (close == std::string_view::npos) return std::nullopt;
        tag.end = close + 1;
        tag.selfClosing = true;
        return tag;
    }
    if (j < s.size() && s[j] == '/') {
        tag.closing = true;
        ++j;
    }
    if (j >= s.size() || !isLetter(s[j])) return std::nullopt;
    while (j < s.size() &&
           (isLetter(s[j]) || (s[j] >= '0' && s[j] <= '9') || s[j] == '-' || s[j] == '_' || s[j] == ':'))
        tag.name += lower(s[j++]);
    // As the text layout reads tags: a name runs into a space, the end or a slash, or it is text.
    if (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n' && s[j] != '\r' && s[j] != '\f' &&
        s[j] != '>' && s[j] != '/')
        return std::nullopt;
    char quote = 0;
    for (; j < s.size(); ++j) {
        const char c = s[j];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            tag.end = j + 1;
            tag.selfClosing = tag.selfClosing || tag.name == "br";
            return tag;
        } else if (c == '/') {
            tag.selfClosing = true;
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            tag.selfClosing = false;
        }
    }
    return std::nullopt;
}

struct OpenTag {
    std::string name, source;
};

// The words cut at the spaces and breaks of the source, each with the markup around it.
class Cutter {
  public:
    explicit Cutter(std::string_view s) : s_(s) {}

    std::vector<WordSplitter::Word> Run() {
        for (std::size_t i = 0; i < s_.size();) {
            const char c = s_[i];
            if (c == '<') {
                if (std::optional<Tag> tag = readTag(s_, i)) {
                    OnTag(*tag, i);
                    i = tag->end;
                    continue;
                }
            }
            if (c == ' ') {
                EndWord(i);
                space_ = true;
            } else if (c == '\n' || c == '\r') {
                EndWord(i);
                break_ = true;
            } else if (start_ == std::string_view::npos) {
                StartWord(i);
            }
            ++i;
        }
        EndWord(s_.size());
        // A space after the last word still follows it.
        if (!words_.empty() && space_) words_.back().spaceAfter = true;
        return std::move(words_);
    }

  private:
    void OnTag(const Tag& tag, std::size_t at) {
        if (tag.name == "br") {
            EndWord(at);
            break_ = true;
            return;
        }
        if (tag.selfClosing) return;
        if (!tag.closing) {
            // A tag that opens before the word's first character is given to the word by the
            // prefix; one inside the word stays in its source.
            open_.push_back({tag.name, std::string(s_.substr(at, tag.end - at))});
            return;
        }
        for (std::size_t k = open_.size(); k-- > 0;)
            if (open_[k].name == tag.name) {
                open_.resize(k);
                return;
            }
    }

    void StartWord(std::size_t at) {
        start_ = at;
        prefix_.clear();
        for (const auto& t : open_)
            prefix_ += t.source;
    }

    void EndWord(std::size_t at) {
        if (start_ == std::string_view::npos) return;
        WordSplitter::Word w;
        w.html = prefix_ + std::string(s_.substr(start_, at - start_));
        for (std::size_t k = open_.size(); k-- > 0;)
            w.html += "</" + open_[k].name + ">";
        w.shown = platform::HtmlText::shownText(w.html);
        w.spaceBefore = space_;
        w.breakBefore = break_;
        if (!words_.empty()) words_.back().spaceAfter = space_;
        words_.push_back(std::move(w));
        start_ = std::string_view::npos;
        space_ = break_ = false;
    }

    std::string_view s_;
    std::vector<WordSplitter::Word> words_;
    std::vector<OpenTag> open_;
    std::string prefix_;
    std::size_t start_ = std::string_view::npos;
    bool space_ = false;
    bool break_ = false;
};

// The characters a text shows, less its spaces and breaks: what its words must show between them.
std::string withoutSpaces(const std::string& shown) {
    std::string out;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == ' ' || shown[i] == '\n') continue;
        if (shown.compare(i, 3, "\u2028") == 0) {
            i += 2;
            continue;
        }
        out += shown[i];
    }
    return out;
}

} // namespace

std::vector<WordSplitter::Word> WordSplitter::Split(std::string_view html) {
    const bool space = html.find(' ') != std::string_view::npos;
    std::vector<Word> words = Cutter(html).Run();
    if (words.empty()) {
        // Its spaces stand around the empty word; a tag (of no word) stays as written.
        std::string bare(html);
        if (bare.find('<') == std::string::npos) std::erase(bare, ' ');
        Word w{bare, platform::HtmlText::shownText(bare), space, space, false, false};
        return {w};
    }
    std::string cut;
    bool spaceInAWord = false;
    for (const auto& w : words) {
        cut += w.shown;
        spaceInAWord = spaceInAWord || w.shown.find(' ') != std::string::npos;
    }
    if (spaceInAWord || withoutSpaces(cut) != withoutSpaces(platform::HtmlText::shownText(html))) {
        // The markup does not survive the cut: the piece stands as one word.
        Word w{std::string(html),
               platform::HtmlText::shownText(html),
               html.starts_with(' '),
               words.back().spaceAfter,
               false,
               false};
        return {w};
    }
    for (std::size_t k = 1; k < words.size(); ++k)
        words[k].glued = !words[k].breakBefore && Glued(words[k - 1].shown, words[k].shown);
    return words;
}

bool WordSplitter::Glued(std::string_view before, std::string_view next) {
    return SentenceText::StartsWithAny(next, kClosing) || SentenceText::EndsWithAny(before, kHolding);
}
