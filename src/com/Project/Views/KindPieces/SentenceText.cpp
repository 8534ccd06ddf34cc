#include "com/Project/Views/KindPieces/SentenceText.h"

#include "platform/text/Unicode.h"

#include <algorithm>

// In UTF-8 a lead byte never occurs inside a character, so the bytes of a mark made of whole
// characters can only match a text at a character boundary: comparing bytes compares characters.
bool SentenceText::StartsWithAny(std::string_view text, const std::vector<std::string>& marks) {
    for (const auto& m : marks)
        if (!m.empty() && text.starts_with(m)) return true;
    return false;
}

bool SentenceText::EndsWithAny(std::string_view text, const std::vector<std::string>& marks) {
    for (const auto& m : marks)
        if (!m.empty() && text.ends_with(m)) return true;
    return false;
}

std::vector<std::string> SentenceText::Split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + sep.size();
    }
    return out;
}

std::string SentenceText::Join(const std::vector<std::string>& pieces, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        out += (i ? sep : std::string()) + pieces[i];
    return out;
}

std::vector<std::string> SentenceText::ShownForms(const std::vector<std::string>& answers) {
    // The text with every curly apostrophe written straight, copied piece by piece.
    const auto straight = [](std::string_view text) {
        static constexpr std::string_view kCurly = "\u2019";
        std::string out;
        out.reserve(text.size());
        for (std::size_t at = 0; at < text.size();) {
            const bool curly = text.substr(at, kCurly.size()) == kCurly;
            out += curly ? '\'' : text[at];
            at += curly ? kCurly.size() : 1;
        }
        return out;
    };
    // A box's answer is also accepted with a capital first letter, as a keyboard may write it: the
    // correction shows the form written first.
    const auto smallFirst = [](const std::string& text) {
        const std::u32string t = platform::Unicode::toU32(text);
        if (t.empty()) return text;
        return platform::Unicode::toLower(platform::Unicode::toUtf8(t[0])) +
               platform::Unicode::toUtf8(std::u32string_view(t).substr(1));
    };
    std::vector<std::string> shown, seen;
    for (const std::string& a : answers) {
        std::string key = smallFirst(straight(a));
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(std::move(key));
        shown.push_back(a);
    }
    return shown;
}

bool SentenceText::FollowedBySpace(std::string_view word, std::optional<std::string_view> next) {
    if (word.ends_with(")")) return next && !StartsWithAny(*next, {"-", ".", ","});
    return !EndsWithAny(word, {"'", "\u00BF", "\u00A1"});
}

bool SentenceText::JoinRule::SpaceBetween(std::string_view soFar,
                                          std::optional<std::string_view> next) const {
    if (!next || EndsWithAny(soFar, noSpaceAfter)) return false;
    return !StartsWithAny(*next, noSpaceBefore);
}

std::optional<std::string_view> SentenceText::NextOf(const std::vector<std::string>& tokens, std::size_t i) {
    if (i + 1 >= tokens.size()) return std::nullopt;
    return tokens[i + 1];
}
