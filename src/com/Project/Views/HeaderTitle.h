#pragma once

#include "platform/text/TextField.h"

#include <functional>
#include <string>

// How a header's title takes the room its bar leaves it. A title that does not fit on one line
// first shrinks, down to 80 % of its size (never under the least readable size); still too long,
// it takes two lines at that size, when two lines fit the bar's height; and only then is it cut
// after its last whole word that leaves room for " ..." in those lines. The title never breaks
// inside a word.
class HeaderTitle {
  public:
    enum class Step { Whole, Shrunk, TwoLines, Cut };

    static constexpr double kLeastShrink = 0.8;

    struct Room {
        // The title's left edge and the right edge it must keep left of, on the stage.
        double left = 0;
        double right = 0;
        // The bar's height, which two lines must fit.
        double barHeight = 0;
        // The scale of the bar's parts, and the least size of a text, in stage pixels.
        double scale = 1;
        double least = 0;
    };
    // The field's HTML for a title text: the title's own conversion (the phonetic spans).
    using Html = std::function<std::string(const std::string&)>;

    // Lays the field out for the title and says which step it took; the field is then placed
    // at room.left and centred in the bar.
    static Step Fit(platform::TextField& field, const std::string& title, const Html& html, const Room& room);

  private:
    // The field at a scale, on one line or wrapped at the room's width.
    static void Lay(platform::TextField& field, const std::string& html, double scale, bool wrap,
                    const Room& room);
    // Whether the field holds its text in at most `lines` lines, each within the room and broken
    // only at a space, and within the bar's height.
    static bool Holds(const platform::TextField& field, int lines, const Room& room);
    // The title cut after its last word that lets it and " ..." lie in that many lines.
    static void Cut(platform::TextField& field, const std::string& title, const Html& html, double scale,
                    int lines, const Room& room);
};
