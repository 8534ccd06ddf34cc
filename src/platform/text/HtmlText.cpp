/*
 * Turns marked-up text into code points with one style each, in a single pass from left to right.
 * The parser's loop asks readTag and readEntity what starts at the current index; what they turn
 * down is shown as ordinary text. Style tags go on a list of open changes, and the current style
 * is the base with that list applied in order. Paragraph breaks are held back until more text
 * follows. The same pass can also record how many characters were shown before given source
 * positions, and tagAt lends the tag reader to other code.
 */
#include "platform/text/HtmlText.h"

#include "platform/text/Unicode.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr char32_t kLineBreak = U'\u2028';
constexpr char32_t kParagraphBreak = U'\n';

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f';
}
bool isAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool isNameChar(char32_t c) {
    return isAsciiLetter(c) || isDigit(c) || c == U'-' || c == U'_' || c == U':';
}
char32_t lowerAscii(char32_t c) {
    return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
}

// Gives -1 for anything but a hex digit; callers test for it before they add the digit to a
// number.
int hexValue(char32_t c) {
    if (isDigit(c)) return static_cast<int>(c - U'0');
    c = lowerAscii(c);
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    return -1;
}

std::string lowerName(std::u32string_view s) {
    std::string out;
    for (char32_t c : s)
        out += static_cast<char>(lowerAscii(c));
    return out;
}

// An entity starting at s[i] == '&': the character it stands for and its length, or nothing
// when it is not one the subset knows (the '&' then stays literal).
struct Entity {
    char32_t character;
    // Counts the '&' and the ';' too, so adding it to the index lands just past the entity: 5 for
    // "&amp;".
    std::size_t length;
};

std::optional<Entity> readEntity(std::u32string_view s, std::size_t i) {
    // The longest entity of the subset is "&#x10FFFF;" (10 characters); "&#1114111;" is as long.
    constexpr std::size_t kLongest = 10;
    std::size_t semicolon = s.find(U';', i + 1);
    if (semicolon == std::u32string_view::npos || semicolon - i > kLongest) return std::nullopt;
    std::u32string_view name = s.substr(i + 1, semicolon - i - 1);
    std::size_t length = semicolon - i + 1;
    if (name.empty()) return std::nullopt;
    if (name[0] == U'#') {
        std::u32string_view digits = name.substr(1);
        // For "&#x41;" the name is "#x41"; without '#' and 'x' the digits "41" give 4 * 16 + 1 =
        // 65, the letter A.
        bool hex = !digits.empty() && (digits[0] == U'x' || digits[0] == U'X');
        if (hex) digits.remove_prefix(1);
        if (digits.empty()) return std::nullopt;
        std::uint32_t value = 0;
        for (char32_t c : digits) {
            int d = hex ? hexValue(c) : (isDigit(c) ? static_cast<int>(c - U'0') : -1);
            if (d < 0) return std::nullopt;
            value = value * (hex ? 16U : 10U) + static_cast<std::uint32_t>(d);
            // Tested after every digit, not once at the end, so a long run of digits stops here
            // before the 32-bit value can wrap round to a valid character.
            if (value > 0x10FFFF) return std::nullopt;
        }
        // NUL and lone surrogate halves are not characters; leave such text as written.
        if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
        return Entity{static_cast<char32_t>(value), length};
    }
    // Entity names are case-sensitive in HTML: "&AMP;" is not one of the subset's.
    static const std::pair<std::u32string_view, char32_t> kNamed[] = {
        {U"amp", U'&'}, {U"lt", U'<'}, {U"gt", U'>'}, {U"quot", U'"'}, {U"apos", U'\''}, {U"nbsp", U'\u00A0'},
    };
    for (const auto& [entityName, character] : kNamed)
        if (name == entityName) return Entity{character, length};
    return std::nullopt;
}

// Decoded text is not read again, so "&amp;lt;" becomes the four characters "&lt;" and not '<'.
std::u32string decodeEntities(std::u32string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == U'&') {
            if (auto entity = readEntity(s, i)) {
                out += entity->character;
                i += entity->length;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

// Takes three or six hex digits after '#' or "0x"; "#F80" gives 0xFF8800. Anything else, a colour
// name included, gives nothing, and the surrounding colour stays.
std::optional<std::uint32_t> parseColor(std::u32string_view v) {
    if (!v.empty() && v[0] == U'#')
        v.remove_prefix(1);
    else if (v.size() > 2 && v[0] == U'0' && lowerAscii(v[1]) == U'x')
        v.remove_prefix(2);
    else
        return std::nullopt;
    if (v.size() != 6 && v.size() != 3) return std::nullopt;
    std::uint32_t rgb = 0;
    for (char32_t c : v) {
        int d = hexValue(c);
        if (d < 0) return std::nullopt;
        rgb = rgb * 16 + static_cast<std::uint32_t>(d);
        // "#RGB" stands for "#RRGGBB": every digit is doubled.
        if (v.size() == 3) rgb = rgb * 16 + static_cast<std::uint32_t>(d);
    }
    return rgb;
}

struct SizeValue {
    double value;
    bool relative;
};

// A leading sign makes the size relative: "-2" gives -2 to be added to the size around it, while
// "12" replaces that size.
std::optional<SizeValue> parseSize(std::u32string_view v) {
    bool relative = false;
    double sign = 1;
    if (!v.empty() && (v[0] == U'+' || v[0] == U'-')) {
        relative = true;
        sign = v[0] == U'-' ? -1 : 1;
        v.remove_prefix(1);
    }
    if (v.empty()) return std::nullopt;
    double value = 0;
    double scale = 0;
    bool anyDigit = false;
    for (char32_t c : v) {
        // scale is 0 until the point is met, then holds the weight of the last decimal: "12.5"
        // reaches 12, then adds 5 * 0.1. A second point finds scale set, fails the digit test and
        // makes the whole size unreadable.
        if (c == U'.' && scale == 0) {
            scale = 1;
            continue;
        }
        if (!isDigit(c)) return std::nullopt;
        anyDigit = true;
        double d = static_cast<double>(c - U'0');
        if (scale == 0) {
            value = value * 10 + d;
        } else {
            scale /= 10;
            value += d * scale;
        }
    }
    if (!anyDigit) return std::nullopt;
    return SizeValue{sign * value, relative};
}

// What one open tag changes in the style of its content.
struct StyleChange {
    // The name a closing tag is matched against; the optional fields below stay empty for what the
    // tag leaves as it was.
    std::string tag;
    std::optional<std::string> font;
    std::optional<SizeValue> size;
    std::optional<std::uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> url;

    // Larger than any screen: a size beyond it is held there.
    static constexpr double kMaxSize = 10000;
    // The limits hold at every nesting level, not just at the end: on a base of 12, "-20" gives
    // -8, held at 1, and a "+2" inside it starts from there and gives 3.
    void applyTo(CharStyle& s) const {
        if (font) s.font = *font;
        if (size) {
            s.size = size->relative ? s.size + size->value : size->value;
            // A size must stay drawable, however far relative sizes take it down, and a number:
            // a size read as infinite, and its opposite inside it, give none.
            if (!(s.size >= 1)) s.size = 1;
            if (s.size > kMaxSize) s.size = kMaxSize;
        }
        if (color) s.color = *color;
        if (bold) s.bold = *bold;
        if (italic) s.italic = *italic;
        if (underline) s.underline = *underline;
        if (url) s.url = *url;
    }
};

struct Attribute {
    std::string name; // lower case
    // Entities are already decoded; an attribute written without '=' has an empty value.
    std::u32string value;
};

struct Tag {
    std::string name; // lower case
    bool closing = false;
    bool selfClosing = false;
    std::vector<Attribute> attributes;
    std::size_t end = 0; // index just past the '>'

    // With a repeated attribute the first one counts. The pointer leads into this tag's own list,
    // so it must not outlive the tag.
    const std::u32string* attribute(std::string_view n) const {
        for (const auto& a : attributes)
            if (a.name == n) return &a.value;
        return nullptr;
    }
};

// A tag, comment or declaration starting at s[i] == '<', or nothing when the '<' does not begin
// a well-formed one (then it is text).
std::optional<Tag> readTag(std::u32string_view s, std::size_t i) {
    // The character at i is not checked here, so callers look for the '<' first; i must lie inside
    // the text.
    std::size_t j = i + 1;
    if (s.substr(j, 3) == U"!--") {
        // The search starts behind the opening dashes, so "<!-->" does not close itself with them.
        // The tag returned has no name, which makes handle() ignore it while run() still jumps
        // past its end.
        std::size_t close = s.find(U"-->", j + 3);
        if (close == std::u32string_view::npos) return std::nullopt;
        Tag skipped;
        skipped.end = close + 3;
        return skipped;
    }
    if (j < s.size() && (s[j] == U'!' || s[j] == U'?')) {
        std::size_t close = s.find(U'>', j);
        if (close == std::u32string_view::npos) return std::nullopt;
        Tag skipped;
        skipped.end = close + 1;
        return skipped;
    }
    Tag tag;
    if (j < s.size() && s[j] == U'/') {
        tag.closing = true;
        ++j;
    }
    // A letter must follow '<' or "</" directly, which keeps "a < b" and "<3" as text.
    if (j >= s.size() || !isAsciiLetter(s[j])) return std::nullopt;
    std::size_t nameStart = j;
    while (j < s.size() && isNameChar(s[j]))
        ++j;
    tag.name = lowerName(s.substr(nameStart, j - nameStart));
    if (j < s.size() && !isSpace(s[j]) && s[j] != U'>' && s[j] != U'/') return std::nullopt;

    while (j < s.size()) {
        char32_t c = s[j];
        if (isSpace(c)) {
            ++j;
            continue;
        }
        if (c == U'>') {
            tag.end = j + 1;
            return tag;
        }
        if (c == U'/') {
            tag.selfClosing = true;
            ++j;
            continue;
        }
        // Anything after a slash other than spaces or another slash takes the mark back, so only a
        // slash at the end of the tag makes it close itself.
        tag.selfClosing = false;
        std::size_t attrStart = j;
        while (j < s.size() && !isSpace(s[j]) && s[j] != U'=' && s[j] != U'>' && s[j] != U'/')
            ++j;
        if (j == attrStart) {
            // A stray '=' where a name should be: step over it.
            ++j;
            continue;
        }
        Attribute attr{lowerName(s.substr(attrStart, j - attrStart)), {}};
        // k looks ahead for '=' while j stays just behind the name. In "<font color size=3>" no
        // '=' follows color, so it gets an empty value and the loop goes on to read size from j.
        std::size_t k = j;
        while (k < s.size() && isSpace(s[k]))
            ++k;
        if (k < s.size() && s[k] == U'=') {
            ++k;
            while (k < s.size() && isSpace(s[k]))
                ++k;
            if (k < s.size() && (s[k] == U'"' || s[k] == U'\'')) {
                // The value ends at the same kind of quote that opened it, so it may hold '>' or
                // the other quote. Without a closing quote the whole tag is refused and its '<' is
                // shown.
                std::size_t close = s.find(s[k], k + 1);
                if (close == std::u32string_view::npos) return std::nullopt;
                attr.value = decodeEntities(s.substr(k + 1, close - k - 1));
                j = close + 1;
            } else {
                // A bare value ends only at a space or '>', so slashes belong to it and href=a/b
                // is read whole.
                std::size_t valueStart = k;
                while (k < s.size() && !isSpace(s[k]) && s[k] != U'>')
                    ++k;
                attr.value = decodeEntities(s.substr(valueStart, k - valueStart));
                j = k;
            }
        }
        tag.attributes.push_back(std::move(attr));
    }
    return std::nullopt;
}

class Parser {
  public:
    Parser(std::u32string_view source, const CharStyle& base) : src_(source), base_(base), current_(base) {}

    // Before reading the character at each of marks (increasing indexes into the source), the
    // number of characters shown so far goes into counts.
    void countAt(const std::vector<std::size_t>* marks, std::vector<int>* counts) {
        marks_ = marks;
        counts_ = counts;
    }

    // To be called once per parser, since the result is moved out at the end. A '<' or '&' that
    // begins nothing readable falls through to the plain emit below.
    RichText run() {
        for (std::size_t i = 0; i < src_.size();) {
            count(i);
            char32_t c = src_[i];
            if (c == U'<') {
                if (auto tag = readTag(src_, i)) {
                    handle(*tag);
                    i = tag->end;
                    continue;
                }
            } else if (c == U'&') {
                if (auto entity = readEntity(src_, i)) {
                    emit(entity->character);
                    i += entity->length;
                    continue;
                }
            } else if (c == U'\r') {
                emit(kLineBreak);
                i += (i + 1 < src_.size() && src_[i + 1] == U'\n') ? 2 : 1;
                continue;
            } else if (c == U'\n') {
                emit(kLineBreak);
                ++i;
                continue;
            }
            emit(c);
            ++i;
        }
        // A mark at the end of the source has no character in the loop to be reached at, so it
        // gets its count here, that of the whole text.
        count(src_.size() + 1);
        // Paragraph breaks still pending here would only add empty lines at the end.
        return std::move(out_);
    }

  private:
    void count(std::size_t i) {
        if (!marks_) return;
        // The size of counts is also the index of the next mark to settle, so the list must start
        // empty. Marks inside a tag are settled once it has been passed: in "<b>ab", marks 1 and 3
        // both get 0, and mark 4 gets 1.
        for (; counts_->size() < marks_->size() && (*marks_)[counts_->size()] <= i;)
            counts_->push_back(static_cast<int>(out_.text.size()));
    }

    // Held-back breaks are written only now that text follows: "<p>a</p><p>b</p>" gives "a", one
    // break, "b", and nothing after it.
    void emit(char32_t c) {
        for (; pendingBreaks_ > 0; --pendingBreaks_)
            push(kParagraphBreak);
        push(c);
    }
    // The one place where the parser adds output; text and styles grow together, so each character
    // has its style at the same index.
    void push(char32_t c) {
        out_.text.push_back(c);
        out_.styles.push_back(current_);
    }

    // The style of the text is the base with every still open tag applied in opening order, so
    // that closing a tag out of order only undoes that tag.
    void restyle() {
        current_ = base_;
        for (const auto& change : open_)
            change.applyTo(current_);
    }

    // The newest change is applied last in restyle() too, so adding it to the current style gives
    // the same result without starting again from the base.
    void open(StyleChange change) {
        change.applyTo(current_);
        open_.push_back(std::move(change));
    }

    void close(const std::string& name) {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (it->tag == name) {
                // The base of a reverse iterator points one element further on, so it is moved by
                // one first to erase the tag that was found. The search runs from the newest, so
                // of two nested tags with the same name the inner one closes.
                open_.erase(std::next(it).base());
                restyle();
                return;
            }
        }
        // A closing tag that matches nothing open changes nothing.
    }

    bool endsWithBreak() const {
        return !out_.text.empty() && (out_.text.back() == kLineBreak || out_.text.back() == kParagraphBreak);
    }

    void handle(const Tag& tag) {
        const std::string& n = tag.name;
        if (n == "br") {
            if (!tag.closing) emit(kLineBreak);
            return;
        }
        if (n == "p") {
            if (tag.closing) {
                // Breaks add up: in "a<p></p>b" the opening tag asks for one and the closing tag
                // for another, which leaves an empty line between the two letters.
                ++pendingBreaks_;
            } else if (pendingBreaks_ == 0 && !out_.text.empty() && !endsWithBreak()) {
                // A paragraph opened right after text starts on a line of its own.
                pendingBreaks_ = 1;
            }
            return;
        }
        if (n != "b" && n != "i" && n != "u" && n != "a" && n != "font") return;
        if (tag.closing) {
            close(n);
            return;
        }
        // No closing tag will follow it, so on the list its style would run on over the rest of
        // the text.
        if (tag.selfClosing) return;
        StyleChange change;
        change.tag = n;
        if (n == "b") change.bold = true;
        if (n == "i") change.italic = true;
        if (n == "u") change.underline = true;
        if (n == "a") {
            if (const auto* href = tag.attribute("href")) change.url = Unicode::toUtf8(*href);
        }
        if (n == "font") {
            if (const auto* face = tag.attribute("face"); face && !face->empty())
                change.font = Unicode::toUtf8(*face);
            if (const auto* color = tag.attribute("color")) change.color = parseColor(*color);
            if (const auto* size = tag.attribute("size")) change.size = parseSize(*size);
        }
        // Added even when it changes nothing, such as a font with an unreadable colour; otherwise
        // its closing tag would end an outer tag of the same name.
        open(std::move(change));
    }

    std::u32string_view src_;
    CharStyle base_;
    CharStyle current_;
    std::vector<StyleChange> open_;
    int pendingBreaks_ = 0;
    RichText out_;
    const std::vector<std::size_t>* marks_ = nullptr;
    std::vector<int>* counts_ = nullptr;
};

} // namespace

std::string HtmlText::shownText(std::string_view html) {
    return Unicode::toUtf8(parse(html, CharStyle{}).text);
}

std::vector<int> HtmlText::shownBefore(std::string_view html, const std::vector<std::size_t>& offsets) {
    std::vector<std::size_t> starts;
    std::u32string source = Unicode::toU32(html, starts);
    // An offset inside a character counts from the character after it.
    std::vector<std::size_t> marks;
    marks.reserve(offsets.size());
    for (std::size_t offset : offsets)
        marks.push_back(static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), offset) -
                                                 starts.begin()));
    std::vector<int> counts;
    counts.reserve(offsets.size());
    Parser parser(source, CharStyle{});
    // Marks are settled strictly in turn, so the offsets must not decrease: a smaller one behind a
    // larger one would wait for it and get too high a count.
    parser.countAt(&marks, &counts);
    parser.run();
    return counts;
}

RichText HtmlText::parse(std::string_view html, const CharStyle& base) {
    // The parser only views this string, so it must stay alive until run() returns; the result
    // owns its text.
    std::u32string source = Unicode::toU32(html);
    return Parser(source, base).run();
}

std::optional<HtmlText::TagSpan> HtmlText::tagAt(std::u32string_view text, std::size_t i) {
    std::optional<Tag> tag = readTag(text, i);
    if (!tag) return std::nullopt;
    // A comment or a declaration comes back without a name.
    return TagSpan{tag->end, tag->name, tag->closing,
                   tag->selfClosing || tag->name.empty() || tag->name == "br"};
}

RichText HtmlText::plain(std::string_view text, const CharStyle& base) {
    std::u32string source = Unicode::toU32(text);
    RichText out;
    out.text.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        char32_t c = source[i];
        if (c == U'\r') {
            // Steps over the '\n' of a pair, so "a\r\nb" gives three characters with a single
            // break.
            if (i + 1 < source.size() && source[i + 1] == U'\n') ++i;
            c = kLineBreak;
        } else if (c == U'\n') {
            c = kLineBreak;
        }
        out.text.push_back(c);
    }
    out.styles.assign(out.text.size(), base);
    return out;
}

} // namespace platform
