#pragma once

namespace platform {
class Stage;
}

// How large the bars across the screens (the header, the activity's footer) are drawn. On a
// phone held sideways (a stage wider than high and under 500 CSS pixels high) the interface
// scale, computed for the stage the app started on, would give the bars and the command button
// standing on the footer a good part of the height: there the bars take a compact form (the
// footer holds the button within its own height) at a scale that keeps the header and the footer
// within 28 % of the height. Everywhere else they are drawn at the interface scale.
class BarScale {
  public:
    static constexpr double kCompactBelowCssPx = 500;
    // The header (60 units) and the compact footer (96 units) fit 28 % of this many units.
    static constexpr double kCompactStageUnits = 560;

    static bool Compact(const platform::Stage* stage);
    // The scale of the bars' parts and heights on this stage.
    static double Of(double ratio, const platform::Stage* stage);
};
