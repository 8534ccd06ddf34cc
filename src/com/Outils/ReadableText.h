#pragma once

namespace platform {
class Stage;
}

// The sizes under which the app never shows a text, in CSS pixels (the unit in which phones and
// browsers measure what a reader can read, whatever the density of their screen): a label, a
// title or a score keeps at least the least size, a paragraph to be read the reading size. The
// interface scale alone does not ensure it: a stage of many small pixels (a phone's) gets a scale
// from its size in pixels, and a panel narrowed to the stage's width shrinks with it.
class ReadableText {
  public:
    static constexpr double kLeastCssPx = 12;
    static constexpr double kReadingCssPx = 14;

    // The least size of a text on the stage, in stage pixels (CSS pixels without a stage).
    static double LeastSize(const platform::Stage* stage);
    static double ReadingSize(const platform::Stage* stage);

    // The scale at which a text of `size` units (its format's size) shows at `scale`, raised
    // where that would draw it under `least` stage pixels.
    static double Scale(double scale, double size, double least);
};
