#pragma once

#include "platform/scene/Node.h"
#include "platform/text/TextField.h"

#include <cstddef>
#include <vector>

// Small red wedges drawn under the line of an answer box, one at each place where letters are
// missing from the learner's text, the tip between the two letters. They are drawn, not typed:
// a character put into the word would read as a letter or an accent, and the box would no longer
// show what the learner wrote.
class MissingLetterMarks : public platform::Node {
  public:
    std::string className() const override { return "MissingLetterMarks"; }

    // Puts the marks on the box, replacing any: `places` are indices of its text before which
    // letters are missing (its length for after the last one).
    static void Put(platform::TextField& box, std::vector<std::size_t> places);
    // Draws the box's marks again where its text now stands, after its width changed.
    static void Refit(platform::TextField& box);
    // The marks on the box, or nullptr.
    static std::shared_ptr<MissingLetterMarks> Of(const platform::TextField& box);

  private:
    void Redraw(const platform::TextField& box);

    std::vector<std::size_t> _places;
};
