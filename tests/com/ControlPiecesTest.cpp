#include "TestSupport.h"
#include "com/Outils/FontManager.h"
#include "com/Project/Outils/PressBinding.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"

#include <gtest/gtest.h>

using platform::Event;
namespace ev = platform::events;

namespace {
// A control of the smallest kind: a box that counts its presses while it is on.
struct Toggle : platform::Node {
    PressBinding press{*this};
    int presses = 0;
    Toggle() {
        graphics().redrawRect(0, 0, 50, 50, 0);
        press.On(ev::MOUSE_DOWN, [this](Event&) { ++presses; });
    }
};
} // namespace

// Switching a control on twice gives one reaction per press; off (once or twice) gives none and
// takes the hand away; a control that goes away leaves no listener behind.
TEST(PressBinding, SwitchesSafelyAndLeavesNothingBehind) {
    auto stage = std::make_shared<platform::Stage>(100, 100);
    auto t = std::make_shared<Toggle>();
    stage->addChild(t);
    auto press = [&] {
        stage->pointerDown(10, 10);
        stage->pointerUp(10, 10);
    };
    press();
    EXPECT_EQ(t->presses, 0) << "off until switched on";
    t->press.Active();
    t->press.Active();
    press();
    EXPECT_EQ(t->presses, 1);
    EXPECT_TRUE(t->buttonMode());
    EXPECT_TRUE(stage->handCursor());
    t->press.UnActive();
    t->press.UnActive();
    press();
    EXPECT_EQ(t->presses, 1);
    EXPECT_FALSE(t->buttonMode());
    t->press.Active();
    EXPECT_TRUE(t->hasEventListener(ev::MOUSE_DOWN));
    t->press.UnActive();
    EXPECT_FALSE(t->hasEventListener(ev::MOUSE_DOWN)) << "the listeners go with UnActive";
}

// The size a text would take in a field, without making the field: what typed gaps are sized by.
TEST(FontManager, MeasuresATextAsItsFieldWouldBe) {
    if (!platform::FontRegistry::installed())
        platform::FontRegistry::install(std::string(GRAMMATICA_SOURCE_DIR) + "/Ressources/fonts");
    platform::PangoTextLayout::registerEngine();
    platform::TextFormat format{FontManager::SegoeUI, 28, 0x335A71};
    for (const char* text : {"abitiamo", "abitiamo   ", "l'\u00E8", "<b>ciao</b> a tutti", ""}) {
        auto field = FontManager::getInstance().getTextFieldTF(text, -1, -1, &format);
        platform::Size size = FontManager::MeasureText(text, format);
        EXPECT_DOUBLE_EQ(size.w, field->width()) << text;
        EXPECT_DOUBLE_EQ(size.h, field->height()) << text;
    }
    EXPECT_GT(FontManager::MeasureText("abc   ", format).w, FontManager::MeasureText("abc", format).w)
        << "trailing spaces count";
    platform::TextFormat big = format;
    big.size = 56;
    EXPECT_GT(FontManager::MeasureText("abc", big).w, FontManager::MeasureText("abc", format).w);
}
