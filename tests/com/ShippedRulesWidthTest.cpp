#include "com/ActivityFixture.h"
#include "com/Project/Check/AnswerKey.h"
#include "com/Project/Manager/StructureManager.h"
#include "com/Project/Views/Activite.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace testing_support;

namespace {

// What the learner reads or presses: a text (a word, an answer box, a list's choice, a tile's
// word), a pressable node, or a drop area.
bool isWordOrControl(const platform::Node& n) {
    return dynamic_cast<const platform::TextField*>(&n) || n.buttonMode() ||
           n.className() == "ViewAreaInsertInCorrect";
}

// A word of a wrapping text cut between two lines: two of its characters, with no space or break
// between them, on different lines. Empty when every word stands on one line.
std::string brokenWord(const platform::TextField& tf) {
    const std::u32string text = platform::Unicode::toU32(tf.text());
    for (std::size_t i = 1; i < text.size(); ++i) {
        auto apart = [](char32_t c) { return c == U' ' || c == U'\n' || c == U'\u2028'; };
        if (apart(text[i]) || apart(text[i - 1])) continue;
        if (tf.getLineIndexOfChar(static_cast<int>(i)) != tf.getLineIndexOfChar(static_cast<int>(i - 1)))
            return "\"" + tf.text() + "\" broken at character " + std::to_string(i);
    }
    return {};
}

// The first word or control of the view whose right edge passes the available width, or the first
// text that breaks a word, described; empty when everything stands inside it, whole. The view lays out from
// its own left edge, so its available width ends largeurMax to the right of it.
std::string pastTheRightEdgeOrBroken(const BaseView& view, double available) {
    const double edge = view.localToGlobal({available, 0}).x;
    std::vector<const platform::Node*> stack{&view};
    while (!stack.empty()) {
        const platform::Node* n = stack.back();
        stack.pop_back();
        if (!n->visible()) continue;
        if (const auto* tf = dynamic_cast<const platform::TextField*>(n); tf && tf->wordWrap())
            if (std::string broken = brokenWord(*tf); !broken.empty()) return tf->name() + " " + broken;
        if (n != &view && isWordOrControl(*n)) {
            const platform::Rect r = n->getBounds(nullptr);
            // Half a pixel for the rounding of the positions.
            if (r.w > 0 && r.x + r.w > edge + 0.5) {
                std::ostringstream out;
                out << n->className() << " " << n->name();
                if (const auto* tf = dynamic_cast<const platform::TextField*>(n))
                    out << " \"" << tf->text() << "\"";
                out << " ends at " << r.x + r.w << " past " << edge;
                return out.str();
            }
        }
        for (const auto& c : n->children())
            stack.push_back(c.get());
    }
    return {};
}

} // namespace

// Every question of the shipped course, as a question and as its correction (given its right
// answer, so that the tiles stand in the sentence), on tall and ordinary phones, turned or not, a
// tablet and a desktop window: no word or control stands past the view's available width, which
// the activity gives as the stage width less one margin, and no text breaks a word.
TEST(ShippedRules, NoWordOrControlPassesTheRightEdgeNorBreaksAWord) {
    useShippedPackage();
    auto& structure = StructureManager::getInstance();
    const std::vector<std::pair<double, double>> sizes = {
        {1080, 1920}, {720, 1600},  {1170, 2532}, {1080, 2400}, {1440, 3200}, {1920, 1080},
        {1600, 720},  {2532, 1170}, {2400, 1080}, {3200, 1440}, {1536, 2048}, {2048, 1536}};
    std::set<std::string> failedPairs;
    std::vector<std::string> faults;
    for (const auto& [w, h] : sizes) {
        Player p(w, h);
        for (int theme = 0; theme < structure.GetNbTheme(); ++theme) {
            const auto rules = structure.GetAllRegleByIdTheme(theme);
            for (int rule = 0; rule < static_cast<int>(rules.size()); ++rule) {
                const std::string title = rules[static_cast<std::size_t>(rule)].attribute("title").value();
                p.app->SetCurrentIdTheme(theme);
                p.app->ChangeView("Activite", rule);
                p.rt.wait(100);
                Activite* a = p.activity();
                ASSERT_TRUE(a && a->view()) << title;
                // The host gives the stage width less its margin of 25 units at its scale.
                const double available = w - 25 * a->GetRatio();
                for (int q = 0; q < a->view()->GetNbQuestion(); ++q) {
                    if (q > 0) a->NextQuestion();
                    p.rt.wait(50);
                    std::ostringstream pair;
                    pair << w << "x" << h << " " << title << " question " << q + 1;
                    if (std::string past = pastTheRightEdgeOrBroken(*a->view(), available); !past.empty()) {
                        failedPairs.insert(pair.str());
                        faults.push_back(pair.str() + ": " + past);
                    }
                    ASSERT_TRUE(AnswerKey::GiveRight(*a->view(), a->GetIdCurrentQuestion())) << pair.str();
                    a->ShowCorrection();
                    p.rt.wait(50);
                    if (std::string past = pastTheRightEdgeOrBroken(*a->view(), available); !past.empty()) {
                        failedPairs.insert(pair.str());
                        faults.push_back(pair.str() + ", corrected: " + past);
                    }
                }
            }
        }
    }
    std::ostringstream report;
    for (const auto& f : faults)
        report << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << failedPairs.size() << " question-and-size pairs:" << report.str();
}
