#include "Pictures.h"
#include "com/ActivityFixture.h"
#include "com/Project/Manager/StructureManager.h"
#include "platform/native/StageRenderer.h"

#include <gtest/gtest.h>

using testing_support::differingPixels;

// The theme menu and the longest rule list, flicked at stage sizes whose scale puts the rows
// between pixels: while they glide, bounce and settle, the picture brought up to date frame by
// frame is the picture drawn from scratch.
TEST(ListDrawing, AGlidingListLooksAsIfDrawnWhole) {
    testing_support::useShippedPackage();
    struct Case {
        const char* screen;
        double w, h;
    };
    const Case cases[] = {{"ssMenu", 1080, 1920}, {"ssMenu", 733, 1301}, {"Menu", 733, 1301}};
    for (const auto& c : cases) {
        testing_support::Player p(c.w, c.h);
        auto& s = StructureManager::getInstance();
        int longest = 0;
        for (int t = 1; t < s.GetNbTheme(); ++t)
            if (s.GetAllRegleByIdTheme(t).size() > s.GetAllRegleByIdTheme(longest).size()) longest = t;
        p.app->SetCurrentIdTheme(longest);
        p.app->ChangeView(c.screen);
        p.rt.wait(100);
        platform::Stage& stage = p.rt.stage();
        platform::StageRenderer frame;
        frame.render(stage);
        double x = c.w * 0.5, y0 = c.h * 0.8, y1 = c.h * 0.35;
        stage.pointerDown(x, y0);
        for (int i = 1; i <= 6; ++i) {
            p.rt.frame();
            stage.pointerMove(x, y0 + (y1 - y0) * i / 6);
            frame.render(stage);
        }
        stage.pointerUp(x, y1);
        for (int i = 0; i < 240; ++i) {
            p.rt.frame();
            frame.render(stage);
            if (i % 20 != 7) continue;
            platform::StageRenderer whole;
            whole.renderAll(stage);
            ASSERT_EQ(differingPixels(frame.surface(), whole.surface()), 0)
                << c.screen << " " << c.w << "x" << c.h << ", frame " << i;
        }
    }
}
