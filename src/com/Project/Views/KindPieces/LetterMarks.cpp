#include "com/Project/Views/KindPieces/LetterMarks.h"

#include "com/Project/Views/ClassActivite/BaseView.h"
#include "com/Project/Views/KindPieces/MissingLetterMarks.h"
#include "platform/text/Unicode.h"

#include <algorithm>

namespace {
// The edit distances between every prefix of a and every prefix of b.
std::vector<std::vector<std::size_t>> distances(const std::u32string& a, const std::u32string& b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j)
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
    return d;
}

// The edit distance alone, two rows of the table at a time: memory of the shorter text's length.
std::size_t distance(const std::u32string& a, const std::u32string& b) {
    const std::u32string& row = a.size() < b.size() ? a : b;
    const std::u32string& col = a.size() < b.size() ? b : a;
    std::vector<std::size_t> before(row.size() + 1), now(row.size() + 1);
    for (std::size_t j = 0; j <= row.size(); ++j)
        before[j] = j;
    for (std::size_t i = 1; i <= col.size(); ++i) {
        now[0] = i;
        for (std::size_t j = 1; j <= row.size(); ++j)
            now[j] = std::min({before[j] + 1, now[j - 1] + 1, before[j - 1] + (col[i - 1] != row[j - 1])});
        std::swap(before, now);
    }
    return before[row.size()];
}
} // namespace

LetterMarks::Marked LetterMarks::Compare(const std::u32string& typed,
                                         const std::vector<std::u32string>& answers) {
    Marked m;
    m.underlined.assign(typed.size(), false);
    if (answers.empty()) return m;
    for (std::size_t k = 0; k < answers.size(); ++k)
        if (const std::size_t d = distance(typed, answers[k]); k == 0 || d < m.distance) {
            m.distance = d;
            m.answer = k;
        }
    // Past a sentence's length, marks letter by letter tell a learner nothing, and the table they
    // are read from would grow with the square of the length: the answer is shown red and whole.
    const std::u32string& answer = answers[m.answer];
    if (typed.size() > kMaxMarkedLength || answer.size() > kMaxMarkedLength) return m;
    const auto best = distances(typed, answer);
    // Walked back from the end: a letter kept, a letter to change or too many (underlined), or a
    // letter missing before the typed letter i.
    std::size_t i = typed.size(), j = answer.size();
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && best[i][j] == best[i - 1][j - 1] + (typed[i - 1] != answer[j - 1])) {
            m.underlined[i - 1] = typed[i - 1] != answer[j - 1];
            --i;
            --j;
        } else if (i > 0 && best[i][j] == best[i - 1][j] + 1) {
            m.underlined[i - 1] = true;
            --i;
        } else {
            if (m.missing.empty() || m.missing.back() != i) m.missing.push_back(i);
            --j;
        }
    }
    std::reverse(m.missing.begin(), m.missing.end());
    return m;
}

LetterMarks::Marked LetterMarks::Compare(const std::string& typed, const std::vector<std::string>& answers) {
    std::vector<std::u32string> wide;
    for (const auto& a : answers)
        wide.push_back(platform::Unicode::toU32(a));
    return Compare(platform::Unicode::toU32(typed), wide);
}

void LetterMarks::MarkBox(platform::TextField& box, const std::vector<std::string>& answers) {
    const std::u32string shown = platform::Unicode::toU32(box.text());
    const std::u32string typed = platform::Unicode::toU32(BaseView::trim(box.text()));
    if (typed.empty()) return;
    // The answer's place in the box, after the spaces that grading leaves out.
    const std::size_t lead = shown.find_first_not_of(U' ');
    std::vector<std::u32string> wide;
    for (const auto& a : answers)
        wide.push_back(platform::Unicode::toU32(a));
    const Marked m = Compare(typed, wide);
    platform::TextFormat underline;
    underline.underline = true;
    for (std::size_t i = 0; i < m.underlined.size();) {
        if (!m.underlined[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < m.underlined.size() && m.underlined[end])
            ++end;
        box.setTextFormat(underline, static_cast<int>(lead + i), static_cast<int>(lead + end));
        i = end;
    }
    std::vector<std::size_t> places;
    for (const std::size_t place : m.missing)
        places.push_back(lead + place);
    MissingLetterMarks::Put(box, std::move(places));
}

void LetterMarks::Refit(platform::TextField& box) {
    MissingLetterMarks::Refit(box);
}
