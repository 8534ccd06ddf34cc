/*
 * Starts the app headless at the upright and the turned phone size and measures the smallest
 * visible character on one screen after another. Phone holds the runtime and the app; its
 * expectReadable sends walk over the whole stage, and walk leaves its minimum in a Smallest. The
 * test checks the menu first, while the popup is still open, then one rule of each kind, and last
 * plays a rule through to its summary. Services are shared by the whole process, so each Phone
 * resets them when it starts and when it ends.
 */
#include "TestSupport.h"
#include "com/App.h"
#include "com/Project/Manager/StructureManager.h"
#include "com/Project/Views/Activite.h"
#include "com/Project/Views/Menu.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>

// On a phone of 390 x 844 CSS pixels (3 stage pixels each), upright and turned, no text the
// learner can see is drawn under 12 CSS pixels: every character of every shown text field, its
// format's size times the field's scale on the stage, on every screen.

namespace {
// The size starts at infinity, so a screen without visible text passes the check.
struct Smallest {
    double size = std::numeric_limits<double>::infinity();
    std::string text;
};

// A hidden node ends the descent, so its children are not measured either. Of equal sizes the
// first one found keeps its text for the failure message.
void walk(const platform::Node& node, Smallest& out) {
    if (!node.visible()) return;
    if (const auto* tf = dynamic_cast<const platform::TextField*>(&node)) {
        const std::u32string text = platform::Unicode::toU32(tf->text());
        const double scale = std::abs(tf->globalTransform().sy);
        for (int i = 0; i < tf->length(); ++i) {
            const char32_t c = text[static_cast<std::size_t>(i)];
            if (c == U' ' || c == U'\n' || c == U'\u00A0') continue;
            // A format without a size counts as 12: at a scale of 3 that gives 36, which just
            // passes, at 2.5 it gives 30 and fails.
            const double size = tf->textFormatAt(i).size.value_or(12) * scale;
            if (size < out.size) out = {size, tf->text()};
        }
    }
    for (const auto& c : node.children())
        walk(*c, out);
}

struct Phone {
    // Declared before app, so the runtime exists before the app is made and is destroyed after
    // this pointer to it.
    platform::Runtime rt;
    std::shared_ptr<App> app = std::make_shared<App>();
    Phone(double w, double h) : rt(w, h, true) {
        testing_support::useShippedPackage();
        if (!platform::FontRegistry::installed())
            platform::FontRegistry::install(std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/fonts");
        platform::PangoTextLayout::registerEngine();
        platform::Services::instance().reset();
        rt.stage().setPixelRatio(3);
        rt.stage().addChild(app);
        rt.wait(1100);
    }
    ~Phone() { platform::Services::instance().reset(); }
    // Presses and releases at the middle of the first node with this name; false means that no
    // such node is on the stage and nothing was pressed.
    bool tap(const std::string& name) {
        auto found = platform::ScriptDriver::findByName(rt.stage(), name);
        if (found.empty()) return false;
        const platform::Rect b = found.front()->getBounds(nullptr);
        rt.stage().pointerDown(b.x + b.w / 2, b.y + b.h / 2);
        rt.stage().pointerUp(b.x + b.w / 2, b.y + b.h / 2);
        rt.wait(50);
        return true;
    }
    void expectReadable(const std::string& screen) {
        Smallest s;
        walk(rt.stage(), s);
        // 12 CSS pixels times 3 stage pixels make 36; the tiny allowance is for rounding in the
        // scale product.
        EXPECT_GE(s.size, 36 - 1e-9) << screen << ": \"" << s.text << "\"";
    }
};
} // namespace

TEST(ReadableSizes, NoTextUnderTwelveCssPixelsOnAPhone) {
    struct Size {
        double w, h;
    };
    for (const Size size : {Size{1170, 2532}, Size{2532, 1170}}) {
        const std::string at = std::to_string(int(size.w)) + "x" + std::to_string(int(size.h)) + " ";
        Phone p(size.w, size.h);
        auto* menu = dynamic_cast<Menu*>(p.app->current().get());
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->popupOpen());
        p.expectReadable(at + "theme menu with the about popup");
        p.tap("btnClosePsp");
        p.expectReadable(at + "theme menu");

        auto& structure = StructureManager::getInstance();
        // Kept across the themes, so a kind met in an earlier theme is not opened again, but made
        // anew for each phone size.
        std::set<std::string> kinds;
        for (int theme = 0; theme < structure.GetNbTheme(); ++theme) {
            p.app->SetCurrentIdTheme(theme);
            p.app->ChangeView("ssMenu");
            p.expectReadable(at + "rule list of theme " + std::to_string(theme + 1));
            // The first rule of each kind, its first question.
            const auto rules = structure.GetAllRegleByIdTheme(theme);
            for (std::size_t r = 0; r < rules.size(); ++r) {
                const std::string kind = rules[r].attribute("classname").value();
                if (!kinds.insert(kind).second) continue;
                p.app->ChangeView("Activite", static_cast<int>(r));
                p.rt.wait(200);
                const std::string rule = at + rules[r].attribute("title").value();
                p.expectReadable(rule);
                // The accent bar over a focused answer box; a drop-down list opened.
                if (p.tap("reponse")) p.expectReadable(rule + ", accent bar");
                if (p.tap("fermee")) p.expectReadable(rule + ", open list");
            }
        }

        // A rule played to its summary, the footer's score showing.
        p.app->SetCurrentIdTheme(0);
        p.app->ChangeView("Activite", 0);
        p.rt.wait(200);
        auto* activity = dynamic_cast<Activite*>(p.app->current().get());
        ASSERT_NE(activity, nullptr);
        // No answer is typed in: each round presses whichever of the two buttons it finds. The
        // limit of 100 rounds turns an activity that never reaches its summary into a failed
        // assertion below instead of an endless loop.
        for (int guard = 0; guard < 100 && activity->Phase != CyclePhase::GoMenu; ++guard) {
            for (const char* button : {"btnValiderRose", "btnSuiteRose"})
                if (p.tap(button)) p.rt.wait(900);
            if (activity->Phase == CyclePhase::Correction) p.expectReadable(at + "a correction");
        }
        ASSERT_EQ(activity->Phase, CyclePhase::GoMenu);
        p.expectReadable(at + "the summary");
    }
}
