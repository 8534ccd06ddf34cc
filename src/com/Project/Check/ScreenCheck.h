#pragma once

#include "com/Project/Check/CheckReport.h"

#include <string>
#include <vector>

class BaseView;

// The part of the content check that looks at the course as the learner's screens show it: the
// app started on a stage of each size of a table of today's phones and tablets (each way up) and
// of the desktop window's least size, every rule opened and every question laid out, at its start,
// answered and corrected. It reports, at the line of the question:
//   - a word or a control standing past the edge of the view;
//   - a control, the smiley or the correction that the command button or a bar covers at every
//     place the content can be scrolled to;
//   - a control whose touch area is under 24 x 24 CSS pixels;
//   - a question whose first control is not on the screen when it starts.
class ScreenCheck {
  public:
    struct Size {
        int width = 0;
        int height = 0;
        // Stage pixels per CSS pixel, as the device's browser says.
        double pixelRatio = 1;
    };
    // The sizes the course is laid out at.
    static const std::vector<Size>& Sizes();

    // A rule of the menu whose file the rest of the check could read.
    struct Rule {
        int theme = 0;    // from 0
        int index = 0;    // within its theme, from 0
        std::string path; // of the exercise file, from the package's root
    };

    // The words and controls of a view that stand past its edges (the width it was given, and
    // its left side), each described as the report names it, in the order of the display tree.
    static std::vector<std::string> PastTheEdges(const BaseView& view);

    // Lays out the rules at the sizes, reporting into the report. The package's root must be the
    // folder checked and the fonts registered.
    static void Run(const std::vector<Rule>& rules, const std::vector<Size>& sizes, CheckReport& report);
};
