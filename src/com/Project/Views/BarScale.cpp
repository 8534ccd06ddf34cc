/*
 * On a landscape stage 600 by 280 at pixel ratio 1, Compact holds and a ratio of 0.8 is capped to
 * 280 / 560 = 0.5.
 */
#include "com/Project/Views/BarScale.h"

#include "platform/scene/Stage.h"

#include <algorithm>

bool BarScale::Compact(const platform::Stage* stage) {
    if (!stage) return false;
    const double w = stage->stageWidth(), h = stage->stageHeight();
    return w > h && h / stage->pixelRatio() < kCompactBelowCssPx;
}

double BarScale::Of(double ratio, const platform::Stage* stage) {
    if (!Compact(stage)) return ratio;
    return std::min(ratio, stage->stageHeight() / kCompactStageUnits);
}
