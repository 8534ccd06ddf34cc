#include "com/ActivityFixture.h"
#include "com/LayoutChecks.h"
#include "com/Project/Check/AnswerKey.h"
#include "com/Project/Manager/StructureManager.h"
#include "com/Project/Views/Activite.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace testing_support;

// Every question of the shipped course, as a question and as its correction (given its right
// answer, so that the tiles stand in the sentence), on tall and ordinary phones, turned or not, a
// tablet and a desktop window: no word or control stands past the view's available width, which
// the activity gives as the stage width less one margin, and no text breaks a word.
TEST(ShippedRules, NoWordOrControlPassesTheRightEdgeNorBreaksAWord) {
    useShippedPackage();
    auto& structure = StructureManager::getInstance();
#ifdef GRAMMATICA_SANITIZED_BUILD
    // A tall phone each way up and a tablet: the whole table is walked by the plain build.
    const std::vector<std::pair<double, double>> sizes = {{1170, 2532}, {2532, 1170}, {1536, 2048}};
#else
    const std::vector<std::pair<double, double>> sizes = {
        {1080, 1920}, {720, 1600},  {1170, 2532}, {1080, 2400}, {1440, 3200}, {1920, 1080},
        {1600, 720},  {2532, 1170}, {2400, 1080}, {3200, 1440}, {1536, 2048}, {2048, 1536}};
#endif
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
