#pragma once

#include <ostream>
#include <string>

// The content check for authors: reads a package's Ressources/ as the app reads it (the texts,
// the settings, the menu, then every exercise file with the parser of the kind the menu names),
// plays every question with its own right answer and with no answer through the kind's grading,
// and prints one line per fault, "path:line: message" (path relative to Ressources/), warnings
// for the typography the learner sees, then a summary. The fonts must be registered (the
// questions are laid out, never drawn).
class ContentCheck {
  public:
    // 0 when there is no fault, 1 when there are faults, 2 when the folder holds no content.
    // Without `screens`, the questions are not laid out at the phones' sizes (the slow part).
    static int Run(const std::string& folder, std::ostream& out, bool screens = true);
};
