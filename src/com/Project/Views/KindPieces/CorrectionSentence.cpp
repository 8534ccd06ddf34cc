/*
 * Gathers a sentence as one HTML string, with the byte range and colour of each coloured piece,
 * and turns those ranges into character ranges of the shown text to colour a text field. The ways
 * of adding text all end in the plain Append(), which marks the counts as stale; Count() works
 * them out again only when Ranges() or ShownLength() is asked for.
 */
#include "com/Project/Views/KindPieces/CorrectionSentence.h"

#include "com/Outils/FontManager.h"
#include "platform/text/HtmlText.h"

#include <algorithm>

// The spacing rule looks at the HTML written so far, not at token i, so it follows whatever the
// callback really wrote for that token.
CorrectionSentence
CorrectionSentence::Joined(const std::vector<std::string>& tokens, const SentenceText::JoinRule& rule,
                           const std::function<void(CorrectionSentence&, std::size_t)>& write) {
    CorrectionSentence s;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        write(s, i);
        if (rule.SpaceBetween(s.Html(), SentenceText::NextOf(tokens, i))) s.Append(" ");
    }
    return s;
}

void CorrectionSentence::Append(const std::string& html) {
    html_ += html;
    counted_ = false;
}

// The range is half open, in bytes of the HTML: "chat" added after "Le " gives 3 to 7. Empty HTML
// leaves no piece.
void CorrectionSentence::Append(const std::string& html, std::uint32_t rgb) {
    const std::size_t begin = html_.size();
    Append(html);
    if (!html.empty()) pieces_.push_back(Piece{begin, html_.size(), rgb});
}

// Escaped so that markup characters show as themselves: "a<b" takes 6 bytes of HTML but shows 3
// characters.
void CorrectionSentence::AppendText(const std::string& plain, std::uint32_t rgb) {
    std::string html;
    for (char c : plain) {
        if (c == '&')
            html += "&amp;";
        else if (c == '<')
            html += "&lt;";
        else if (c == '>')
            html += "&gt;";
        else
            html += c;
    }
    Append(html, rgb);
}

void CorrectionSentence::AppendBreak() {
    Append("<br>");
}

// Compares the HTML, not the shown text: after an escaped "&" the sentence ends with "&amp;".
bool CorrectionSentence::EndsWith(const std::string& text) const {
    return html_.ends_with(text);
}

void CorrectionSentence::DropLastChar() {
    if (html_.empty()) return;
    // Step back over the continuation bytes to the first byte of the last character.
    std::size_t start = html_.size() - 1;
    // For "é", bytes C3 A9, A9 is a continuation byte, so the loop stops at C3 and both go.
    while (start > 0 && (static_cast<unsigned char>(html_[start]) & 0xC0) == 0x80)
        --start;
    html_.erase(start);
    // Pieces must not reach past the shortened HTML: with start at 6, a piece 3 to 7 becomes 3 to
    // 6, and one that began at 6 is left empty and removed.
    for (auto& p : pieces_)
        p.end = std::min(p.end, start);
    std::erase_if(pieces_, [](const Piece& p) { return p.begin >= p.end; });
    counted_ = false;
}

void CorrectionSentence::Count() const {
    if (counted_) return;
    std::vector<std::size_t> offsets;
    // Two offsets per piece, then the end of the HTML: piece i finds its counts at 2i and 2i + 1,
    // and the last count is the whole length.
    offsets.reserve(pieces_.size() * 2 + 1);
    for (const auto& p : pieces_) {
        offsets.push_back(p.begin);
        offsets.push_back(p.end);
    }
    offsets.push_back(html_.size());
    const std::vector<int> counts = platform::HtmlText::shownBefore(html_, offsets);
    shown_ = counts.back();
    ranges_.clear();
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        const int before = counts[2 * i];
        const int after = counts[2 * i + 1];
        // What the text gains over the piece is not always the piece's own characters: a
        // paragraph closed just before shows its break only once text follows. The piece's
        // characters are the last ones it brings.
        const auto own = static_cast<int>(
            platform::HtmlText::parse(std::string_view(html_).substr(p.begin, p.end - p.begin), {})
                .text.size());
        // With 4 characters shown before, 8 after and 3 of its own, the piece begins at 5, and
        // character 4, the late break, stays uncoloured.
        const int begin = std::max(before, after - own);
        // A piece that shows nothing, such as a lone tag, gets no range, so there may be fewer
        // ranges than pieces.
        if (begin < after) ranges_.push_back(Range{begin, after, p.rgb});
    }
    counted_ = true;
}

const std::vector<CorrectionSentence::Range>& CorrectionSentence::Ranges() const {
    Count();
    return ranges_;
}

int CorrectionSentence::ShownLength() const {
    Count();
    return shown_;
}

// Colours go on after the HTML is set, since the ranges index the field's shown characters.
std::shared_ptr<platform::TextField> CorrectionSentence::MakeField(const platform::TextFormat& format,
                                                                   double width) const {
    auto tf = FontManager::getInstance().getTextFieldTF(html_, width, -1, &format);
    for (const auto& r : Ranges())
        tf->setTextFormat(platform::TextFormat{.color = r.rgb}, r.begin, r.end);
    return tf;
}
