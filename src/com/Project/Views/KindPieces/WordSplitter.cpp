#include "com/Project/Views/KindPieces/WordSplitter.h"

#include "com/Project/Views/KindPieces/SentenceText.h"
#include "platform/text/HtmlText.h"
#include "platform/text/Unicode.h"

#include <optional>

namespace {

const std::vector<std::string> kClosing = {",",      ".",      ";", ":", "!",     "?",
                                           "\u00BB", "\u2026", ")", "]", "\u00A0"};
const std::vector<std::string> kHolding = {"'",      "\u2019", "\u00AB", "(",      "[",
                                           "\u00BF", "\u00A1", "\u2013", "\u2014", "\u00A0"};

struct OpenTag {
    std::string name, source;
};

// The words cut at the spaces and breaks of the source, each with the markup around it. The
// source is read by code points, as the text layout reads it; the words are cut from its bytes.
class Cutter {
  public:
    explicit Cutter(std::string_view s) : s_(s), u_(platform::Unicode::toU32(s, starts_)) {}

    std::vector<WordSplitter::Word> Run() {
        for (std::size_t i = 0; i < u_.size();) {
            const char32_t c = u_[i];
            if (c == U'<') {
                if (auto tag = platform::HtmlText::tagAt(u_, i)) {
                    OnTag(*tag, i);
                    i = tag->end;
                    continue;
                }
            }
            if (c == U' ') {
                EndWord(i);
                space_ = true;
            } else if (c == U'\n' || c == U'\r') {
                EndWord(i);
                break_ = true;
            } else if (start_ == std::string_view::npos) {
                StartWord(i);
            }
            ++i;
        }
        EndWord(u_.size());
        // A space after the last word still follows it.
        if (!words_.empty() && space_) words_.back().spaceAfter = true;
        return std::move(words_);
    }

  private:
    // The byte of the source at which code point i starts (its end for the last).
    std::size_t byte(std::size_t i) const { return i < starts_.size() ? starts_[i] : s_.size(); }
    std::string_view bytes(std::size_t from, std::size_t to) const {
        return s_.substr(byte(from), byte(to) - byte(from));
    }

    void OnTag(const platform::HtmlText::TagSpan& tag, std::size_t at) {
        if (tag.name == "br") {
            EndWord(at);
            break_ = true;
            return;
        }
        if (tag.opensNothing) return;
        if (!tag.closing) {
            // A tag that opens before the word's first character is given to the word by the
            // prefix; one inside the word stays in its source.
            open_.push_back({tag.name, std::string(bytes(at, tag.end))});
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
        w.html = prefix_ + std::string(bytes(start_, at));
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
    std::vector<std::size_t> starts_;
    std::u32string u_;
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
