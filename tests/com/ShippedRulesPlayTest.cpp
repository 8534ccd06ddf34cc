#include "com/ActivityFixture.h"
#include "com/Project/Check/AnswerKey.h"
#include "com/Project/Manager/StructureManager.h"
#include "com/Project/Views/Activite.h"
#include "com/Project/Views/ssMenu.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace testing_support;

// Every shipped rule opens in the app and is played to its summary (validated without an answer,
// question after question), its score string then standing on the rule list.
TEST(ShippedRules, EveryRulePlaysToItsSummary) {
    useShippedPackage();
    Player p;
    pugi::xml_document menu;
    ASSERT_TRUE(menu.load_file((std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/xml/menu.xml").c_str()));
    int theme = 0, played = 0;
    for (auto t : menu.document_element().children("Theme")) {
        int rule = 0;
        for (auto a : t.children("activity")) {
            const std::string title = a.attribute("title").value();
            const std::string path = std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/xml/Theme" +
                                     std::to_string(theme + 1) + "/" + a.attribute("xml").value() + ".xml";
            const int index = rule++;
            if (!std::filesystem::exists(path)) continue;
            p.app->SetCurrentIdTheme(theme);
            p.app->ChangeView("Activite", index);
            p.rt.wait(100);
            ASSERT_TRUE(p.activity()) << title;
            for (int q = 0; q < 10; ++q) {
                ASSERT_TRUE(p.tap("btnValiderRose")) << title << ", question " << q + 1;
                p.rt.wait(900);
                ASSERT_TRUE(p.tap("btnSuiteRose")) << title << ", question " << q + 1;
                p.rt.wait(900);
            }
            auto* resume = p.field("resume");
            ASSERT_TRUE(resume) << title;
            const std::string shown = resume->text();
            EXPECT_TRUE(shown.starts_with("Exercice terminé\nVotre score\u00A0: ") && shown.ends_with("/10"))
                << title;
            ASSERT_TRUE(p.tap("btnMenuRose")) << title;
            p.rt.wait(900);
            EXPECT_TRUE(dynamic_cast<ssMenu*>(p.app->current().get())) << title;
            ++played;
        }
        ++theme;
    }
    EXPECT_GE(played, 81);
}

// Every rule, opened from its rule list, answered question after question with the right answers
// that its kind's parser reads in the file, ends on a full score, which then stands on the list.
TEST(ShippedRules, EveryRuleAnsweredRightScoresTen) {
    useShippedPackage();
    Player p;
    auto& structure = StructureManager::getInstance();
    int played = 0;
    for (int theme = 0; theme < structure.GetNbTheme(); ++theme) {
        const auto rules = structure.GetAllRegleByIdTheme(theme);
        for (std::size_t rule = 0; rule < rules.size(); ++rule) {
            const std::string title = rules[rule].attribute("title").value();
            p.app->SetCurrentIdTheme(theme);
            p.app->ChangeView("ssMenu");
            p.rt.wait(100);
            auto* list = dynamic_cast<ssMenu*>(p.app->current().get());
            ASSERT_TRUE(list) << title;
            // The rule's row brought into the list's window, then tapped.
            auto row = p.find(std::to_string(rule));
            ASSERT_TRUE(row) << title;
            if (auto* sc = list->scrollController()) sc->scrollTo({0, std::max(0.0, row->y() - 50)}, false);
            ASSERT_TRUE(p.tap(std::to_string(rule))) << title;
            p.rt.wait(100);
            Activite* a = p.activity();
            ASSERT_TRUE(a && a->view()) << title;
            for (int q = 0; q < a->view()->GetNbQuestion(); ++q) {
                ASSERT_TRUE(AnswerKey::GiveRight(*a->view(), a->GetIdCurrentQuestion())) << title;
                ASSERT_TRUE(p.tap("btnValiderRose")) << title << ", question " << q + 1;
                p.rt.wait(900);
                ASSERT_TRUE(p.tap("btnSuiteRose")) << title << ", question " << q + 1;
                p.rt.wait(900);
            }
            auto* resume = p.field("resume");
            ASSERT_TRUE(resume) << title;
            EXPECT_EQ(resume->text(), "Exercice terminé\nVotre score\u00A0: 10/10") << title;
            ASSERT_TRUE(p.tap("btnMenuRose")) << title;
            p.rt.wait(900);
            ASSERT_TRUE(dynamic_cast<ssMenu*>(p.app->current().get())) << title;
            auto score = p.find(std::to_string(rule));
            ASSERT_TRUE(score) << title;
            std::string shown;
            for (const auto& c : score->children())
                if (c->name() == "score")
                    if (auto* tf = dynamic_cast<platform::TextField*>(c.get())) shown = tf->text();
            EXPECT_EQ(shown, "10/10") << title;
            ++played;
        }
    }
    EXPECT_EQ(played, 81);
}
