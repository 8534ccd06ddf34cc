#include "com/Project/Views/ClassActivite/LetterMarks.h"

#include "com/Project/Views/ClassActivite/BaseView.h"
#include "platform/Unicode.h"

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
} // namespace

LetterMarks::Marked LetterMarks::Compare(const std::u32string& typed,
                                         const std::vector<std::u32string>& answers) {
    Marked m;
    m.text = typed;
    m.underlined.assign(typed.size(), false);
    if (answers.empty()) return m;
    std::vector<std::vector<std::size_t>> best;
    for (std::size_t k = 0; k < answers.size(); ++k) {
        auto d = distances(typed, answers[k]);
        if (k == 0 || d[typed.size()][answers[k].size()] < m.distance) {
            m.distance = d[typed.size()][answers[k].size()];
            m.answer = k;
            best = std::move(d);
        }
    }
    // Walked back from the end: a letter kept, a letter to change or too many (underlined), or a
    // letter missing (a caret before the typed letter that follows it).
    const std::u32string& answer = answers[m.answer];
    std::u32string text;
    std::vector<bool> marks;
    std::size_t i = typed.size(), j = answer.size();
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && best[i][j] == best[i - 1][j - 1] + (typed[i - 1] != answer[j - 1])) {
            text += typed[i - 1];
            marks.push_back(typed[i - 1] != answer[j - 1]);
            --i;
            --j;
        } else if (i > 0 && best[i][j] == best[i - 1][j] + 1) {
            text += typed[i - 1];
            marks.push_back(true);
            --i;
        } else {
            text += kCaret;
            marks.push_back(false);
            --j;
        }
    }
    std::reverse(text.begin(), text.end());
    std::reverse(marks.begin(), marks.end());
    m.text = std::move(text);
    m.underlined = std::move(marks);
    return m;
}

LetterMarks::Marked LetterMarks::Compare(const std::string& typed, const std::vector<std::string>& answers) {
    std::vector<std::u32string> wide;
    for (const auto& a : answers)
        wide.push_back(platform::Unicode::toU32(a));
    return Compare(platform::Unicode::toU32(typed), wide);
}

void LetterMarks::MarkBox(platform::TextField& box, const std::vector<std::string>& answers) {
    const std::string typed = BaseView::trim(box.text());
    if (typed.empty()) return;
    const Marked m = Compare(typed, answers);
    box.setText(platform::Unicode::toUtf8(m.text));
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
        box.setTextFormat(underline, static_cast<int>(i), static_cast<int>(end));
        i = end;
    }
}
