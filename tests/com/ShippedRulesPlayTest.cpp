#include "com/ActivityFixture.h"
#include "com/Project/Check/AnswerKey.h"
#include "com/Project/Manager/StructureManager.h"
#include "com/Project/Views/Activite.h"
#include "com/Project/Views/ssMenu.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {
// Opens a rule from its rule list (its row brought into the list's window, then tapped), plays it
// question after question, each given its own right answer or left as shown, and returns the
// summary's text, then goes back to the list; the test fails on the first step that does not work.
void playFromList(Player& p, int theme, int rule, bool answerRight, std::string& summary) {
    p.app->SetCurrentIdTheme(theme);
    p.app->ChangeView("ssMenu");
    p.rt.wait(100);
    auto* list = dynamic_cast<ssMenu*>(p.app->current().get());
    ASSERT_TRUE(list);
    auto row = p.find(std::to_string(rule));
    ASSERT_TRUE(row);
    if (auto* sc = list->scrollController()) sc->scrollTo({0, std::max(0.0, row->y() - 50)}, false);
    ASSERT_TRUE(p.tap(std::to_string(rule)));
    p.rt.wait(100);
    Activite* a = p.activity();
    ASSERT_TRUE(a && a->view());
    const int questions = a->view()->GetNbQuestion();
    EXPECT_EQ(questions, 10);
    for (int q = 0; q < questions; ++q) {
        if (answerRight) {
            ASSERT_TRUE(AnswerKey::GiveRight(*a->view(), a->GetIdCurrentQuestion()));
        }
        ASSERT_TRUE(p.tap("btnValiderRose")) << "question " << q + 1;
        p.rt.wait(900);
        ASSERT_TRUE(p.tap("btnSuiteRose")) << "question " << q + 1;
        p.rt.wait(900);
    }
    auto* resume = p.field("resume");
    ASSERT_TRUE(resume);
    summary = resume->text();
    ASSERT_TRUE(p.tap("btnMenuRose"));
    p.rt.wait(900);
    ASSERT_TRUE(dynamic_cast<ssMenu*>(p.app->current().get()));
}

// The score shown on a rule's row of the list on screen.
std::string rowScore(Player& p, int rule) {
    auto row = p.find(std::to_string(rule));
    if (!row) return {};
    for (const auto& c : row->children())
        if (c->name() == "score")
            if (auto* tf = dynamic_cast<platform::TextField*>(c.get())) return tf->text();
    return {};
}
} // namespace

// Every shipped rule, opened from its rule list and validated question after question without an
// answer, plays to its summary, and again, answered with the right answers that its kind's parser
// reads in the file, to a full score, which then stands on the list.
TEST(ShippedRules, EveryRulePlaysFromItsListToItsSummary) {
    useShippedPackage();
    Player p;
    auto& structure = StructureManager::getInstance();
    int played = 0;
    for (int theme = 0; theme < structure.GetNbTheme(); ++theme) {
        const auto rules = structure.GetAllRegleByIdTheme(theme);
        for (int rule = 0; rule < static_cast<int>(rules.size()); ++rule) {
            SCOPED_TRACE(rules[static_cast<std::size_t>(rule)].attribute("title").value());
            std::string summary;
            playFromList(p, theme, rule, false, summary);
            EXPECT_TRUE(summary.starts_with("Exercice terminé\nVotre score\u00A0: ") &&
                        summary.ends_with("/10"))
                << summary;
            playFromList(p, theme, rule, true, summary);
            EXPECT_EQ(summary, "Exercice terminé\nVotre score\u00A0: 10/10");
            EXPECT_EQ(rowScore(p, rule), "10/10");
            ++played;
        }
    }
    EXPECT_EQ(played, 81);
}

// No control of a shipped question stays under the command button that stands above the footer:
// with the content scrolled to its end, in portrait and in landscape, no pressable node or answer
// box of the exercise meets the button.
TEST(ShippedRules, NoControlStaysUnderTheCommandButton) {
    useShippedPackage();
    auto& structure = StructureManager::getInstance();
    for (const auto& [w, h] : {std::pair{1080.0, 1920.0}, std::pair{1920.0, 1080.0}}) {
        Player p(w, h);
        for (int theme = 0; theme < structure.GetNbTheme(); ++theme) {
            const auto rules = structure.GetAllRegleByIdTheme(theme);
            for (int rule = 0; rule < static_cast<int>(rules.size()); ++rule) {
                SCOPED_TRACE(::testing::Message()
                             << w << "x" << h << " "
                             << rules[static_cast<std::size_t>(rule)].attribute("title").value());
                p.app->SetCurrentIdTheme(theme);
                p.app->ChangeView("Activite", rule);
                p.rt.wait(100);
                Activite* a = p.activity();
                ASSERT_TRUE(a && a->view());
                for (int q = 0; q < a->view()->GetNbQuestion(); ++q) {
                    if (q > 0) a->NextQuestion();
                    p.rt.wait(50);
                    if (auto* sc = a->scrollController()) sc->scrollToBottom(false);
                    auto button = p.find("btnValiderRose");
                    ASSERT_TRUE(button);
                    const platform::Rect b = button->getBounds(nullptr);
                    std::vector<const platform::Node*> stack{a->view().get()};
                    while (!stack.empty()) {
                        const platform::Node* n = stack.back();
                        stack.pop_back();
                        if (!n->visible()) continue;
                        const auto* tf = dynamic_cast<const platform::TextField*>(n);
                        if (n->buttonMode() || (tf && tf->type() == platform::FieldType::Input)) {
                            const platform::Rect r = n->getBounds(nullptr);
                            EXPECT_TRUE(r.intersected(b).empty())
                                << "question " << q + 1 << ": " << n->name() << " at " << r.x << "," << r.y
                                << " " << r.w << "x" << r.h << " under the button at " << b.y;
                        }
                        for (const auto& c : n->children())
                            stack.push_back(c.get());
                    }
                }
            }
        }
    }
}
