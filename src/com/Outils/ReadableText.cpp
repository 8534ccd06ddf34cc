/*
 * Turns the CSS-pixel minimums into stage pixels and raises a scale that would draw text below
 * them.
 */
#include "com/Outils/ReadableText.h"

#include "platform/scene/Stage.h"

#include <algorithm>

double ReadableText::LeastSize(const platform::Stage* stage) {
    return stage ? stage->cssPx(kLeastCssPx) : kLeastCssPx;
}

double ReadableText::ReadingSize(const platform::Stage* stage) {
    return stage ? stage->cssPx(kReadingCssPx) : kReadingCssPx;
}

double ReadableText::Scale(double scale, double size, double least) {
    // A zero, negative or NaN size skips the division; otherwise size 10 with least 12 raises
    // scale 1 to 1.2.
    if (!(size > 0)) return scale;
    return std::max(scale, least / size);
}
