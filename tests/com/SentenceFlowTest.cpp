#include "com/Project/Views/KindPieces/SentenceFlow.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::Point;
using platform::Rect;
using RowStep = FlowSettings::RowStep;
using EndStep = FlowSettings::EndStep;

// A unit written the way the cases read: Unit(40).keep() is a 40-wide mark kept with its word.
struct Unit : FlowUnit {
    explicit Unit(double w, double h = 10) {
        width = w;
        height = h;
    }
    Unit& breaks() {
        breakBefore = true;
        return *this;
    }
    Unit& keep() {
        keepWithPrevious = true;
        return *this;
    }
    Unit& shift(double dx) {
        shiftBefore = dx;
        return *this;
    }
    Unit& space(double dx) {
        spaceAfter = dx;
        return *this;
    }
    Unit& pressed() {
        control = true;
        return *this;
    }
};

// Rows from x = 10 up to 100, starting at y = 0, 5 between rows and 20 after the flow.
FlowSettings settings(RowStep row = RowStep::StartingUnit, EndStep end = EndStep::LastUnit) {
    FlowSettings s;
    s.left = 10;
    s.right = 100;
    s.top = 0;
    s.rowStep = row;
    s.rowGap = 5;
    s.endStep = end;
    s.endGap = 20;
    return s;
}

FlowSettings withTouch(double least) {
    FlowSettings s = settings();
    s.leastTouch = least;
    return s;
}

struct FlowCase {
    const char* name;
    std::vector<FlowUnit> units;
    FlowSettings settings;
    std::vector<Point> positions;
    std::vector<int> rows;
    double bottom;
    // The scale of each unit; none for a flow drawn at full size.
    std::vector<double> scales = {};
};
// Failures name the case rather than dumping its bytes.
void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.name;
}

class SentenceFlowLayout : public ::testing::TestWithParam<FlowCase> {};

TEST_P(SentenceFlowLayout, PlacesEveryUnit) {
    const FlowCase& c = GetParam();
    const FlowLayout got = SentenceFlow::Layout(c.units, c.settings);
    ASSERT_EQ(got.positions.size(), c.positions.size());
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
        EXPECT_DOUBLE_EQ(got.positions[i].x, c.positions[i].x) << "unit " << i;
        EXPECT_DOUBLE_EQ(got.positions[i].y, c.positions[i].y) << "unit " << i;
    }
    EXPECT_EQ(got.rows, c.rows);
    EXPECT_DOUBLE_EQ(got.bottom, c.bottom);
    const std::vector<double> scales = c.scales.empty() ? std::vector<double>(c.units.size(), 1.0) : c.scales;
    ASSERT_EQ(got.scales.size(), scales.size());
    for (std::size_t i = 0; i < scales.size(); ++i)
        EXPECT_DOUBLE_EQ(got.scales[i], scales[i]) << "unit " << i;
}

FlowSettings wholeSteps() {
    FlowSettings s = settings();
    s.rowGap = 2.5;
    s.wholeSteps = true;
    return s;
}

FlowSettings topAt(double top, EndStep end) {
    FlowSettings s = settings(RowStep::StartingUnit, end);
    s.top = top;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SentenceFlowLayout,
    ::testing::Values(
        FlowCase{"OneRowLeftToRight",
                 {Unit(30), Unit(30), Unit(20)},
                 settings(),
                 {{10, 0}, {40, 0}, {70, 0}},
                 {0, 0, 0},
                 30},
        FlowCase{"RightEdgeOnTheWidthStaysOnTheRow",
                 {Unit(30), Unit(30), Unit(30)},
                 settings(),
                 {{10, 0}, {40, 0}, {70, 0}},
                 {0, 0, 0},
                 30},
        FlowCase{"RightEdgePastTheWidthOpensARow",
                 {Unit(30), Unit(30), Unit(31)},
                 settings(),
                 {{10, 0}, {40, 0}, {10, 15}},
                 {0, 0, 1},
                 45},
        // A unit wider than the whole width (90) stands alone on its row, drawn smaller so that it
        // ends at the right edge; the rows keep its full height.
        FlowCase{"FirstUnitWiderThanTheWidthStandsAloneScaledToFit",
                 {Unit(150), Unit(20)},
                 settings(),
                 {{10, 0}, {10, 15}},
                 {0, 1},
                 45,
                 {0.6, 1}},
        FlowCase{"InnerUnitWiderThanTheWidthStandsAloneScaledToFit",
                 {Unit(20), Unit(150), Unit(20)},
                 settings(),
                 {{10, 0}, {10, 15}, {10, 30}},
                 {0, 1, 2},
                 60,
                 {1, 0.6, 1}},
        FlowCase{"UnitAsWideAsTheWidthKeepsItsSize",
                 {Unit(90), Unit(20)},
                 settings(),
                 {{10, 0}, {10, 15}},
                 {0, 1},
                 45},
        // A drop area, a gap or a tile that does not fit after the words before it opens the next
        // row, where it fits: nothing stands past the right edge.
        FlowCase{"ControlThatDoesNotFitOpensTheNextRow",
                 {Unit(30).space(5), Unit(30).space(5), Unit(40, 20)},
                 settings(),
                 {{10, 0}, {45, 0}, {10, 25}},
                 {0, 0, 1},
                 65},
        // Buttons a margin apart: the margin after a unit counts before the next one.
        FlowCase{"SpaceAfterCountsInTheWrapCheck",
                 {Unit(30).space(25), Unit(30).space(25), Unit(20)},
                 settings(),
                 {{10, 0}, {65, 0}, {10, 15}},
                 {0, 0, 1},
                 45},
        // After a typed gap: the shift counts in the wrap check, and a unit opening a row loses it.
        FlowCase{"ShiftCountsInTheWrapCheckAndGoesAtARowStart",
                 {Unit(30), Unit(30).shift(10), Unit(30).shift(10)},
                 settings(),
                 {{10, 0}, {50, 0}, {10, 15}},
                 {0, 0, 1},
                 45},
        FlowCase{"BreakBeforeOpensARowExceptForTheFirstUnit",
                 {Unit(20).breaks(), Unit(20), Unit(20).breaks()},
                 settings(),
                 {{10, 0}, {30, 0}, {10, 15}},
                 {0, 0, 1},
                 45},
        FlowCase{"RowStepByTheStartingUnitEndByTheLastUnit",
                 {Unit(40, 10), Unit(40, 40), Unit(40, 20), Unit(10, 5)},
                 settings(),
                 {{10, 0}, {50, 0}, {10, 25}, {50, 25}},
                 {0, 0, 1, 1},
                 50},
        FlowCase{"RowStepByTheTallestEndByTheTallestOfTheLastRow",
                 {Unit(40, 10), Unit(40, 40), Unit(40, 20), Unit(10, 5)},
                 settings(RowStep::TallestOfRow, EndStep::TallestOfLastRow),
                 {{10, 0}, {50, 0}, {10, 45}, {50, 45}},
                 {0, 0, 1, 1},
                 85},
        FlowCase{"NoUnitsEndEndGapBelowTheTop", {}, topAt(7, EndStep::LastUnit), {}, {}, 27},
        FlowCase{"NoUnitsEndEndGapBelowTheTopWhateverTheEndStep",
                 {},
                 topAt(7, EndStep::TallestOfLastRow),
                 {},
                 {},
                 27},
        FlowCase{"MarkThatDoesNotFitTakesTheUnitBeforeDown",
                 {Unit(40), Unit(40), Unit(15).keep()},
                 settings(),
                 {{10, 0}, {10, 15}, {50, 15}},
                 {0, 1, 1},
                 45},
        // Tiles 5 apart: the unit taken down moves the mark on by its width only.
        FlowCase{"UnitTakenDownMovesTheMarkOnByItsWidthOnly",
                 {Unit(40).space(5), Unit(40).space(5), Unit(10).keep().space(5)},
                 settings(),
                 {{10, 0}, {10, 15}, {50, 15}},
                 {0, 1, 1},
                 45},
        // The glue holds along a run: an empty drop area reads "..." and is kept with its word
        // like any mark, so a comma after it takes the area and the word down.
        FlowCase{"MarkAfterAMarkTakesTheWholeGluedRunDown",
                 {Unit(30), Unit(30), Unit(20).keep(), Unit(15).keep()},
                 settings(),
                 {{10, 0}, {10, 15}, {40, 15}, {60, 15}},
                 {0, 1, 1, 1},
                 45},
        // Words of one piece keep their space inside a run taken down; the last one before the
        // mark takes only its own width, as a single unit does.
        FlowCase{"RunTakenDownKeepsTheSpacesInsideIt",
                 {Unit(30).space(5), Unit(20).space(5), Unit(20).keep().space(5), Unit(20).keep()},
                 settings(),
                 {{10, 0}, {10, 15}, {35, 15}, {55, 15}},
                 {0, 1, 1, 1},
                 45},
        // A mark glued to the unit that opens its row stays beside it; the two, wider together
        // than the width, are drawn smaller alike to end at the right edge.
        FlowCase{"MarkAfterTheFirstUnitStaysBesideItAndTheRunFits",
                 {Unit(95), Unit(10).keep(), Unit(20)},
                 settings(),
                 {{10, 0}, {10 + 95 * 90.0 / 105, 0}, {10, 15}},
                 {0, 0, 1},
                 45,
                 {90.0 / 105, 90.0 / 105, 1}},
        FlowCase{"MarkAfterAUnitThatOpensItsRowStaysBesideItAndTheRunFits",
                 {Unit(50), Unit(95), Unit(10).keep()},
                 settings(),
                 {{10, 0}, {10, 15}, {10 + 95 * 90.0 / 105, 15}},
                 {0, 1, 1},
                 45,
                 {1, 90.0 / 105, 90.0 / 105}},
        // A run taken down to a row of its own that is still too wide is drawn smaller there.
        FlowCase{"RunTakenDownWiderThanTheWidthFitsItsRow",
                 {Unit(20), Unit(80), Unit(20).keep()},
                 settings(),
                 {{10, 0}, {10, 15}, {10 + 80 * 0.9, 15}},
                 {0, 1, 1},
                 45,
                 {1, 0.9, 0.9}},
        FlowCase{"MarkThatBreaksBeforeTakesNothingAlong",
                 {Unit(40), Unit(40), Unit(15).keep().breaks()},
                 settings(),
                 {{10, 0}, {50, 0}, {10, 15}},
                 {0, 0, 1},
                 45},
        FlowCase{"ShiftStaysWhenTheUnitBeforeComesDownToo",
                 {Unit(40), Unit(40), Unit(10).keep().shift(10)},
                 settings(),
                 {{10, 0}, {10, 15}, {60, 15}},
                 {0, 1, 1},
                 45},
        FlowCase{"TallestOfTheEndedRowLeavesOutTheUnitTakenDown",
                 {Unit(40, 10), Unit(40, 40), Unit(15, 10).keep()},
                 settings(RowStep::TallestOfRow, EndStep::TallestOfLastRow),
                 {{10, 0}, {10, 15}, {50, 15}},
                 {0, 1, 1},
                 75},
        // Two controls side by side keep room for each to have a touch area of the least
        // width: half the room on each side goes to each of them.
        // Every two controls side by side then stand that far apart, for even spaces.
        FlowCase{"NarrowControlsKeepRoomBetweenThem",
                 {Unit(10).pressed(), Unit(10).pressed(), Unit(20).pressed(), Unit(5)},
                 withTouch(24),
                 {{10, 0}, {34, 0}, {58, 0}, {78, 0}},
                 {0, 0, 0, 0},
                 30},
        FlowCase{"RoomAlreadyThereCounts",
                 {Unit(10).pressed().space(8), Unit(10).pressed()},
                 withTouch(24),
                 {{10, 0}, {34, 0}},
                 {0, 0},
                 30},
        FlowCase{"WideControlsAndReadWordsTakeNoRoom",
                 {Unit(30).pressed(), Unit(30).pressed(), Unit(5), Unit(5).pressed()},
                 withTouch(24),
                 {{10, 0}, {40, 0}, {70, 0}, {75, 0}},
                 {0, 0, 0, 0},
                 30},
        FlowCase{"RoomIsLostWhereTheControlOpensARow",
                 {Unit(80).pressed(), Unit(10).pressed()},
                 withTouch(24),
                 {{10, 0}, {10, 15}},
                 {0, 1},
                 45},
        FlowCase{"GluedControlsThatNeedNoRoomStillMeet",
                 {Unit(30).pressed().space(-4), Unit(30).pressed().keep()},
                 withTouch(24),
                 {{10, 0}, {36, 0}},
                 {0, 0},
                 30},
        FlowCase{"WholeStepsDropTheirFractions",
                 {Unit(60, 10.7), Unit(60, 10.7)},
                 wholeSteps(),
                 {{10, 0}, {10, 13}},
                 {0, 1},
                 43}),
    [](const auto& p) { return std::string(p.param.name); });

// Random flows, checked against what any layout of a sentence owes its units: every unit has
// its place, no two units of a row overlap, rows only go down, no row is opened without need,
// and no unit passes the right edge: only a row of one unit, or of one glued run, is drawn
// smaller to fit.
TEST(SentenceFlow, RandomFlowsLoseAndOverlapNothing) {
    std::mt19937 rng(20240611);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int run = 0; run < 2000; ++run) {
        std::vector<FlowUnit> units(static_cast<std::size_t>(pick(0, 12)));
        for (auto& u : units) {
            u.width = pick(1, 120);
            u.height = pick(1, 40);
            u.breakBefore = pick(0, 9) == 0;
            u.keepWithPrevious = pick(0, 3) == 0;
            u.shiftBefore = pick(0, 4) == 0 ? 10 : 0;
            u.spaceAfter = pick(0, 2) * 5;
        }
        FlowSettings s = settings(pick(0, 1) ? RowStep::TallestOfRow : RowStep::StartingUnit,
                                  pick(0, 1) ? EndStep::TallestOfLastRow : EndStep::LastUnit);
        const FlowLayout f = SentenceFlow::Layout(units, s);
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(f.positions.size(), units.size());
        ASSERT_EQ(f.rows.size(), units.size());
        ASSERT_EQ(f.scales.size(), units.size());
        std::size_t opener = 0;
        for (std::size_t i = 0; i < units.size(); ++i) {
            const FlowUnit& u = units[i];
            const Point p = f.positions[i];
            const double scale = f.scales[i];
            const bool opens = i == 0 || f.rows[i] != f.rows[i - 1];
            if (opens) opener = i;
            if (i == 0) {
                EXPECT_EQ(f.rows[i], 0);
                EXPECT_DOUBLE_EQ(p.y, s.top);
            } else {
                ASSERT_TRUE(f.rows[i] == f.rows[i - 1] || f.rows[i] == f.rows[i - 1] + 1) << "unit " << i;
            }
            EXPECT_LE(p.x + u.width * scale, s.right + 1e-9) << "unit " << i << " passes the edge";
            EXPECT_GT(scale, 0) << "unit " << i;
            EXPECT_LE(scale, 1) << "unit " << i;
            if (scale < 1) {
                // Only a row of one unit, or of one glued run, is drawn smaller, all of it alike.
                EXPECT_DOUBLE_EQ(f.scales[opener], scale) << "unit " << i;
                if (!opens) {
                    EXPECT_TRUE(u.keepWithPrevious) << "unit " << i << " is scaled without glue";
                }
            }
            if (opens) {
                EXPECT_DOUBLE_EQ(p.x, s.left) << "unit " << i;
                if (i > 0) {
                    EXPECT_GT(p.y, f.positions[i - 1].y) << "unit " << i;
                }
            } else {
                const FlowUnit& before = units[i - 1];
                EXPECT_DOUBLE_EQ(p.y, f.positions[i - 1].y) << "unit " << i;
                EXPECT_GE(p.x + 1e-9, f.positions[i - 1].x + before.width * f.scales[i - 1])
                    << "unit " << i << " overlaps";
                EXPECT_FALSE(i > 0 && u.breakBefore) << "unit " << i << " should open a row";
            }
            if (opens && i > 0 && !u.breakBefore && f.scales[i - 1] == 1) {
                // Either the unit did not fit after the one before, or it was taken down by a
                // mark glued to it through the units between, which did not fit where it stood
                // (that mark may since have gone on to a row of its own with a mark of its own).
                const FlowUnit& before = units[i - 1];
                double x = f.positions[i - 1].x + before.width + before.spaceAfter + u.shiftBefore;
                bool need = x + u.width > s.right;
                for (std::size_t j = i; !need && j + 1 < units.size() && units[j + 1].keepWithPrevious &&
                                        !units[j + 1].breakBefore;
                     ++j) {
                    x += units[j].width + units[j].spaceAfter + units[j + 1].shiftBefore;
                    need = x + units[j + 1].width > s.right;
                }
                EXPECT_TRUE(need) << "unit " << i << " opens a row without need";
            }
        }
        if (!units.empty()) {
            EXPECT_GT(f.bottom, f.positions.back().y);
        }
    }
}

// Two words on a first row and one on a second.
const std::vector<Rect> kBoxes = {{10, 0, 40, 10}, {50, 0, 40, 10}, {10, 15, 30, 10}};

struct HitCase {
    const char* name;
    std::vector<Rect> boxes;
    Point p;
    int unit;
    bool rightHalf;
    // A finger's width: boxes reach as far as their touch areas.
    double reach = 0;
};
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class SentenceFlowHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(SentenceFlowHit, FindsTheUnitAndItsHalf) {
    const HitCase& c = GetParam();
    const FlowHit hit = SentenceFlow::HitTest(c.boxes, c.p, c.reach);
    EXPECT_EQ(hit.unit, c.unit);
    EXPECT_EQ(hit.rightHalf, c.rightHalf);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SentenceFlowHit,
    ::testing::Values(
        HitCase{"LeftHalf", kBoxes, {20, 5}, 0, false}, HitCase{"RightHalf", kBoxes, {45, 5}, 0, true},
        HitCase{"MiddleCountsAsRight", kBoxes, {30, 5}, 0, true},
        HitCase{"SharedEdgeBelongsToTheUnitItStarts", kBoxes, {50, 5}, 1, false},
        HitCase{"LastUnitOnTheSecondRow", kBoxes, {35, 20}, 2, true},
        HitCase{"BetweenRowsIsOverNoUnit", kBoxes, {20, 12}, -1, false},
        HitCase{"BottomEdgeIsOutside", kBoxes, {20, 10}, -1, false},
        HitCase{"RightOfARowIsOverNoUnit", kBoxes, {95, 5}, -1, false},
        HitCase{"OverlappingBoxesGoToTheFirst", {{0, 0, 40, 10}, {20, 0, 40, 10}}, {30, 5}, 0, true},
        HitCase{"NoBoxes", {}, {0, 0}, -1, false},
        // The rows are five apart: with a reach, the room between them is cut in the middle.
        HitCase{"BetweenRowsWithAReachIsTheNearerRow", kBoxes, {20, 12}, 0, false, 20},
        HitCase{"BetweenRowsWithAReachBelowTheMiddle", kBoxes, {20, 13}, 2, false, 20},
        HitCase{"RightOfARowWithAReachIsItsLastUnitsRightHalf", kBoxes, {95, 5}, 1, true, 60},
        HitCase{"BeyondTheReachIsOverNoUnit", kBoxes, {95, 5}, -1, false, 20}),
    [](const auto& p) { return std::string(p.param.name); });

struct GapCase {
    const char* name;
    std::vector<Rect> boxes;
    Point p;
    bool lastOnlyBefore;
    int unit;
    bool after;
    int index;
    double reach = 0;
};
void PrintTo(const GapCase& c, std::ostream* os) {
    *os << c.name;
}

class SentenceFlowGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(SentenceFlowGap, FindsTheInsertionPlace) {
    const GapCase& c = GetParam();
    const FlowGap gap = SentenceFlow::GapAt(c.boxes, c.p, c.lastOnlyBefore, c.reach);
    EXPECT_EQ(gap.unit, c.unit);
    EXPECT_EQ(gap.after, c.after);
    EXPECT_EQ(gap.index(), c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SentenceFlowGap,
    ::testing::Values(GapCase{"LeftHalfGivesTheGapBefore", kBoxes, {20, 5}, false, 0, false, 0},
                      GapCase{"RightHalfGivesTheGapAfter", kBoxes, {45, 5}, false, 0, true, 1},
                      GapCase{"RightHalfOfTheLastGivesTheEnd", kBoxes, {35, 20}, false, 2, true, 3},
                      GapCase{"LastOnlyBeforeTakesNothingAfterIt", kBoxes, {35, 20}, true, 2, false, 2},
                      GapCase{"LastOnlyBeforeLeavesTheOthersAlone", kBoxes, {85, 5}, true, 1, true, 2},
                      GapCase{"OverNoUnitNoGap", kBoxes, {95, 5}, false, -1, false, -1},
                      GapCase{
                          "BelowTheLastUnitWithAReachGivesTheEnd", kBoxes, {35, 27}, false, 2, true, 3, 20}),
    [](const auto& p) { return std::string(p.param.name); });

// Two labels on one line inside a box: their middles are at 15 and 50.
const std::vector<Rect> kLine = {{5, 0, 20, 10}, {30, 0, 40, 10}};

TEST(SentenceFlow, GapByMiddlesGoesBeforeTheFirstMiddleRightOfThePoint) {
    struct Case {
        double x;
        int unit;
        bool after;
        int index;
    };
    const Case cases[] = {{0, 0, false, 0},  {14.9, 0, false, 0}, {15, 1, false, 1},
                          {49, 1, false, 1}, {50, 1, true, 2},    {500, 1, true, 2}};
    for (const auto& c : cases) {
        const FlowGap gap = SentenceFlow::GapByMiddles(kLine, c.x);
        EXPECT_EQ(gap.unit, c.unit) << "x = " << c.x;
        EXPECT_EQ(gap.after, c.after) << "x = " << c.x;
        EXPECT_EQ(gap.index(), c.index) << "x = " << c.x;
    }
    EXPECT_EQ(SentenceFlow::GapByMiddles({}, 10).index(), -1);
}

} // namespace
