#pragma once

#include "Finger.h"
#include "com/Project/Views/KindPieces/CorrectionSentence.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "platform/scene/Node.h"
#include "platform/text/HtmlText.h"
#include "platform/text/Unicode.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// What the tests of the exercise kinds share: an exercise file around some questions, the texts
// of a kind's labels and tiles, the points a finger aims at on them, and what a correction shows.
namespace testing_support {

// An exercise file of the questions in file order, with one instruction (of identifier 1, which
// the kinds that name their instruction by question use, and the others take as the file's own).
inline std::string frame(const std::string& questions, const std::string& instruction = "Consigne.") {
    return std::string("<data><QuestionAleatoire>false</QuestionAleatoire><consigne id=\"1\"><![CDATA[")
        .append(instruction)
        .append("]]></consigne>")
        .append(questions)
        .append("</data>");
}

// The texts of labels or tiles, in their order.
template <class T> std::vector<std::string> texts(const std::vector<T>& labels) {
    std::vector<std::string> out;
    for (const auto& l : labels)
        out.push_back(l->GetText());
    return out;
}

inline platform::Point centre(const platform::Node& n) {
    return Finger::centreOf(n);
}
// A point on the left or right quarter of a node, halfway down.
inline platform::Point quarter(const platform::Node& n, bool right) {
    auto b = n.getBounds(nullptr);
    return {b.x + b.w * (right ? 0.75 : 0.25), b.y + b.h / 2};
}
// A point of the free space right of the last of some tiles, on its line.
template <class T> platform::Point besideLast(const std::vector<T>& tiles) {
    auto b = tiles.back()->getBounds(nullptr);
    return {b.x + b.w + 40, b.y + b.h / 2};
}

// The characters a correction shows, as its field reads its HTML.
inline std::string shown(const CorrectionSentence& s) {
    return platform::Unicode::toUtf8(platform::HtmlText::parse(s.Html(), platform::CharStyle{}).text);
}
// The pieces of a correction it colours, in order; every one of them is in the correction's green.
inline std::vector<std::string> greens(const CorrectionSentence& s) {
    const std::u32string text = platform::HtmlText::parse(s.Html(), platform::CharStyle{}).text;
    std::vector<std::string> out;
    for (const auto& r : s.Ranges()) {
        EXPECT_EQ(r.rgb, ExerciseStyle::kCorrectionGreen);
        out.push_back(platform::Unicode::toUtf8(
            text.substr(static_cast<std::size_t>(r.begin), static_cast<std::size_t>(r.end - r.begin))));
    }
    return out;
}

} // namespace testing_support
