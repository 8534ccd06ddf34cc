#pragma once

#include "platform/scene/Geom.h"

namespace platform {
class Stage;
}

#include <vector>

// One unit of a sentence laid out in wrapping rows: a word, an input box, a list, a radio
// button, a tile or a drop area. Only its size and the spacing rules around it matter here.
struct FlowUnit {
    double width = 0;
    double height = 0;
    // Starts a new row unless it is the very first unit (a turn of a dialogue, an en dash).
    bool breakBefore = false;
    // Extra room before the unit (after a typed gap, say). It counts in the wrap check and is
    // lost when the unit opens a row.
    double shiftBefore = 0;
    // Room after the unit: the next one starts width + spaceAfter further right.
    double spaceAfter = 0;
    // Glued to the unit before it (closing punctuation, the word after an apostrophe, the text
    // after a gap): when it does not fit, the units it is glued to move down with it, so that the
    // mark never opens a row alone. The unit right before it takes only its own width there.
    bool keepWithPrevious = false;
    // A control the finger presses (a word to strike, a tile), as opposed to a word that is only
    // read: two controls side by side keep room enough between them for each to have a touch
    // area of the settings' leastTouch across.
    bool control = false;
};

struct FlowSettings {
    // The x at which every row starts.
    double left = 0;
    // The available width: a unit that is not the first of its row and whose right edge would
    // pass it starts a new row.
    double right = 0;
    // The y of the first row.
    double top = 0;
    // How far down a new row goes: by the height of the unit whose turn opens it (the one that
    // did not fit or breaks before, even when it takes units before it along), or by the height
    // of the tallest unit of the row just ended.
    enum class RowStep { StartingUnit, TallestOfRow } rowStep = RowStep::StartingUnit;
    // Added to every row step.
    double rowGap = 0;
    // How far down the flow ends after its last unit: by that unit's height, or by the height of
    // the tallest unit of the last row.
    enum class EndStep { LastUnit, TallestOfLastRow } endStep = EndStep::LastUnit;
    // Added to the end step; a flow without units ends endGap below its top.
    double endGap = 0;
    // Every step down drops its fraction, as the views' whole-number layout cursor does.
    bool wholeSteps = false;
    // The least width of a control's touch area, in the flow's units (0: none). A touch area
    // reaches halfway into the room between two controls, so a control narrower than this keeps
    // at least the difference as room on each side from the next control of its row; the same
    // room then stands between every two controls of the flow, for even spaces.
    double leastTouch = 0;
};

struct FlowLayout {
    std::vector<platform::Point> positions; // the top-left corner of each unit
    std::vector<int> rows;                  // the row of each unit, from 0
    // The scale each unit is drawn at, 1 but for a unit (or a glued run of units) wider than the
    // whole width, drawn smaller so that it ends at the right edge.
    std::vector<double> scales;
    double bottom = 0; // the y after the flow
};

// Where a point falls on the boxes of a flow's units.
struct FlowHit {
    int unit = -1;          // the first unit whose box holds the point, -1 for none
    bool rightHalf = false; // the point is on or right of that box's horizontal middle
};

// A place between two units where something can be put, shown at one edge of one unit.
struct FlowGap {
    int unit = -1;      // the unit beside the gap, -1 when there is no gap
    bool after = false; // the gap is at that unit's right edge rather than its left one
    // The insertion index 0..n: the gap before unit i is i, the one after the last unit is n.
    int index() const { return unit < 0 ? -1 : unit + (after ? 1 : 0); }
};

// The layout shared by the exercise kinds that show a sentence as a row of separate units, and
// the hit tests their drags and presses need. Pure functions, without any display node: a kind
// measures its units, lays them out here and places its nodes at the positions it gets back.
class SentenceFlow {
  public:
    // The least width of a touch area that a flow keeps room for on a stage (24 CSS pixels and
    // a little more: a control's box, a label's margins or a strike line, is a few pixels wider
    // or narrower than the width the flow places); 0 off the stage.
    static double LeastTouchOn(const platform::Stage* stage);

    // The units with the room that two controls side by side need for their touch areas added
    // before the second one (see FlowSettings::leastTouch).
    static std::vector<FlowUnit> WithFingerRoom(const std::vector<FlowUnit>& units, double leastTouch);

    // Units go left to right in rows from (left, top). A unit opens a new row when it breaks
    // before, or when it is not the first of its row and its right edge (after its shift) would
    // pass the right edge.
    //
    // A keepWithPrevious unit that does not fit takes the run of units it is glued to down to the
    // new row: the unit before it, and the one before that while each is glued to its own
    // predecessor (a comma after an empty drop area takes the area and the word the area is kept
    // with). When that run reaches back to the start of its row, moving it would only leave an
    // empty row behind; the run stays.
    //
    // Nothing stands past the right edge: a row that is wider than the whole width holds a single
    // unit, or a single glued run, and is drawn smaller, every unit of it at the scale that makes
    // its right end meet the right edge (positions from the left edge scaled alike). The rows
    // keep the steps of their units' full heights.
    static FlowLayout Layout(const std::vector<FlowUnit>& units, const FlowSettings& settings);
    // Two units that are only read and glued to each other (a closing mark after its word, the
    // word after an apostrophe) meet letter to letter: the margins of their two fields, together
    // `margins` wide, would otherwise read as a space.
    static void CloseUpGlued(std::vector<FlowUnit>& units, double margins);

    // The rows of a sentence of gaps (typed or chosen from lists): from (left, top) to right,
    // each new row one opening unit's height and half a margin lower, the flow ending two margins
    // below its last unit, in whole steps as the views' cursor moves.
    static FlowSettings GapRows(double left, double right, double top, double margeV);
    // The rows of a sentence of words to mark (strike, capitalise): each row as tall as its
    // tallest unit and half a margin below the one before, the flow ending two margins below
    // the last row, in whole steps.
    static FlowSettings WordRows(double left, double right, double top, double margeV);
    // The rows of a sentence of word tiles above a pool: like the gap rows, ending half a margin
    // below the last unit.
    static FlowSettings TileRows(double left, double right, double top, double margeV);

    // The first box, in order, that holds the point, and the half of it the point is on. With a
    // reach (a finger's width, TouchTargets), a point over no box falls on the box whose touch
    // area holds it, and on the half of the box it is beside.
    static FlowHit HitTest(const std::vector<platform::Rect>& boxes, platform::Point p, double reach = 0);

    // The gap at a point over a unit: before it on its left half, after it on its right half.
    // With lastOnlyBefore, the last unit takes nothing after it, so that the sentence keeps its
    // last word last. No gap when the point is over no unit (within its touch area, with a reach).
    static FlowGap GapAt(const std::vector<platform::Rect>& boxes, platform::Point p,
                         bool lastOnlyBefore = false, double reach = 0);

    // The gap by x alone, for units standing on one line inside a box that was hit as a whole:
    // before the first unit whose horizontal middle lies right of x, or after the last unit.
    // No gap when there are no units.
    static FlowGap GapByMiddles(const std::vector<platform::Rect>& boxes, double x);
};
