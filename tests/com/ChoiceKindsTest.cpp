#include "Finger.h"
#include "com/KindHelpers.h"
#include "com/LoneKind.h"
#include "com/Project/Views/ClassActivite/ViewChoixRadio.h"
#include "com/Project/Views/ClassActivite/ViewCorrectSingle.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "platform/scene/Events.h"
#include "platform/system/Random.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {
std::string qcm(const std::vector<std::pair<std::string, std::string>>& proposals) {
    std::string xml = "<question consigneId=\"1\">";
    for (const auto& [good, text] : proposals)
        xml += "<proposal isGood=\"" + good + "\"><![CDATA[" + text + "]]></proposal>";
    return xml + "</question>";
}
std::string cs(const std::string& items) {
    return "<question consigneId=\"1\"><![CDATA[" + items + "]]></question>";
}
std::shared_ptr<ViewBtRadio> buttonShowing(const std::vector<std::shared_ptr<ViewBtRadio>>& buttons,
                                           const std::string& text) {
    for (const auto& b : buttons)
        if (b->text()->text() == text) return b;
    return nullptr;
}
std::optional<std::uint32_t> strokeOf(const platform::Node& mark) {
    for (const auto& s : mark.graphics().shapes())
        if (s.stroke) return s.stroke->rgb;
    return std::nullopt;
}
} // namespace

// A radio button toggles on each press while it is on, signalling each time; its mark follows
// the text's height and colour.
TEST(ViewBtRadio, TogglesWrapsAndTakesAColour) {
    platform::Runtime rt(1080, 1920, true);
    LoneKind<ViewChoixRadio> fonts(frame(qcm({{"true", "a"}}))); // installs the fonts
    auto b =
        std::make_shared<ViewBtRadio>("una frase abbastanza lunga per andare a capo", ExerciseStyle::Text());
    rt.stage().addChild(b);
    int changes = 0;
    auto sub = b->listen(platform::events::CHANGE, [&](platform::Event&) { ++changes; });
    Finger finger(rt);
    finger.tap(*b);
    EXPECT_FALSE(b->selected()) << "not active yet";
    b->Active();
    finger.tap(*b);
    EXPECT_TRUE(b->selected());
    finger.tap(*b);
    EXPECT_FALSE(b->selected());
    EXPECT_EQ(changes, 2);

    const double oneLine = b->text()->height();
    b->Resize(200);
    EXPECT_GT(b->text()->numLines(), 1);
    EXPECT_LE(b->text()->x() + b->text()->width(), 200.5);
    auto mark = b->childByName("radio");
    EXPECT_DOUBLE_EQ(mark->y(), b->text()->height() / 2);
    EXPECT_GT(b->text()->height(), oneLine);

    b->selected(true);
    b->SetColor(0xFF0000);
    EXPECT_EQ(strokeOf(*mark), 0xFF0000u);
    ASSERT_EQ(mark->graphics().shapes().size(), 2u) << "outline and dot";
    EXPECT_EQ(mark->graphics().shapes()[1].fill->rgb, 0xFF0000u);
    EXPECT_EQ(b->text()->textFormatAt(0).color, 0xFF0000u);
}

// One proposal at most is selected; the right one is "true" exactly; a wrong selection turns red
// and the right proposal is shown in green under the smiley.
TEST(ViewChoixRadio, SelectsOneAndGrades) {
    struct Case {
        std::vector<std::string> presses;
        int result;
        const char* red;
    };
    const Case cases[] = {
        {{"sono"}, 1, ""},
        {{"ho", "sono"}, 1, ""},
        {{"sono", "sono"}, 0, ""}, // pressing the selected one leaves none
        {{}, 0, ""},
        {{"sono", "ho"}, 0, "ho"},
        {{"Sono"}, 0, "Sono"}, // "True" does not mark a right proposal
    };
    for (const auto& c : cases) {
        LoneKind<ViewChoixRadio> v(frame(qcm({{"true", "sono"}, {"false", "ho"}, {"True", "Sono"}})));
        v.show(0);
        Finger finger(v.rt);
        for (const auto& p : c.presses)
            finger.tap(*buttonShowing(v.view->buttons(), p));
        int selected = 0;
        for (const auto& b : v.view->buttons())
            selected += b->selected();
        EXPECT_LE(selected, 1);
        v.host.phase = CyclePhase::Correction;
        v.view->ShowCorrection();
        EXPECT_EQ(v.host.scores.at(0), std::make_pair(c.result, c.result == 1 ? 1.0 : 0.0));
        for (const auto& b : v.view->buttons()) {
            bool red = b->text()->textFormatAt(0).color == ExerciseStyle::kWrongRed;
            EXPECT_EQ(red, b->text()->text() == c.red) << b->text()->text();
            EXPECT_FALSE(b->active());
        }
        auto correction = v.field("correction");
        ASSERT_TRUE(correction);
        EXPECT_EQ(correction->text(), "sono");
        EXPECT_EQ(correction->textFormatAt(0).color, ExerciseStyle::kCorrectionGreen);
        EXPECT_DOUBLE_EQ(correction->x(), 25);
    }
}

TEST(ViewChoixRadio, ShufflesAndStacksProposals) {
    // Over a few runs the right proposal is not always shown first.
    bool notFirst = false;
    for (int seed = 1; seed <= 6; ++seed) {
        platform::Random::seed(static_cast<std::uint32_t>(seed));
        LoneKind<ViewChoixRadio> v(frame(qcm({{"true", "a"}, {"false", "b"}, {"false", "c"}})));
        v.show(0);
        notFirst = notFirst || !v.view->buttons()[0]->isGood();
    }
    EXPECT_TRUE(notFirst);

    const std::string longText =
        "Una proposta molto lunga che non sta su una sola riga di un telefono stretto";
    LoneKind<ViewChoixRadio> v(frame(qcm({{"true", longText}, {"false", "corta"}})));
    v.show(0, 500);
    auto longOne = buttonShowing(v.view->buttons(), longText);
    auto shortOne = buttonShowing(v.view->buttons(), "corta");
    EXPECT_GT(longOne->text()->numLines(), 1);
    EXPECT_LE(longOne->x() + longOne->width(), 500 + 1)
        << "within the width, give or take the mark's outline";
    const auto& first = longOne->y() < shortOne->y() ? longOne : shortOne;
    const auto& second = first == longOne ? shortOne : longOne;
    EXPECT_GE(second->y(), first->y() + first->height()) << "the next one below the last line";
    // A rotation keeps the selection.
    Finger(v.rt).tap(*shortOne);
    v.view->Resize(1000, 800);
    EXPECT_TRUE(shortOne->selected());
}

TEST(ViewCorrectSingle, ReadsItsItems) {
    using Item = ViewCorrectSingle::Item;
    EXPECT_EQ(ViewCorrectSingle::ItemsOf("#il fiore|la fiore|lo fiore"),
              (std::vector<Item>{{"il fiore", true}, {"la fiore", false}, {"lo fiore", false}}));
    EXPECT_EQ(ViewCorrectSingle::ItemsOf("solo"), (std::vector<Item>{{"solo", false}}));
    EXPECT_EQ(ViewCorrectSingle::ItemsOf("a|#b#"), (std::vector<Item>{{"a", false}, {"b#", true}}));
}

// The items flow side by side in rows, never wrapped; the right one shows centred in green.
TEST(ViewCorrectSingle, FlowsItemsAndGrades) {
    LoneKind<ViewCorrectSingle> v(frame(cs("#il mare|la mare|lo mare")));
    v.show(0);
    const auto& b = v.view->buttons();
    ASSERT_EQ(b.size(), 3u);
    for (const auto& x : b)
        EXPECT_EQ(x->y(), b[0]->y()) << "three short items on one row";
    EXPECT_DOUBLE_EQ(b[1]->x(), b[0]->x() + b[0]->width() + 25);

    v.show(0, 300);
    EXPECT_EQ(b[0]->x(), 25);
    EXPECT_GT(b[2]->y(), b[0]->y());
    EXPECT_EQ(b[2]->x(), 25) << "every row starts at the left margin";

    LoneKind<ViewCorrectSingle> wide(frame(cs("#una parola lunghissima che non entra|x")));
    wide.show(0, 200);
    auto w = buttonShowing(wide.view->buttons(), "una parola lunghissima che non entra");
    EXPECT_EQ(w->text()->numLines(), 1) << "never wrapped";
    EXPECT_NEAR(w->getBounds(wide.view.get()).right(), 200, 0.5)
        << "alone on its row, drawn smaller to fit it";
    EXPECT_LT(w->scaleX(), 1);

    Finger finger(v.rt);
    finger.tap(*buttonShowing(b, "la mare"));
    v.view->ScrollActif();
    finger.tap(*buttonShowing(b, "il mare"));
    EXPECT_TRUE(buttonShowing(b, "la mare")->selected()) << "still while the content scrolls";
    v.view->ScrollInActif();
    v.view->ShowCorrection();
    EXPECT_EQ(v.host.scores.at(0), std::make_pair(0, 0.0));
    EXPECT_EQ(buttonShowing(b, "la mare")->text()->textFormatAt(0).color, ExerciseStyle::kWrongRed);
    auto correction = v.field("correction");
    ASSERT_TRUE(correction);
    EXPECT_EQ(correction->text(), "il mare");
    EXPECT_NEAR(correction->x() + correction->width() / 2, 540, 1) << "centred on the stage";
}
