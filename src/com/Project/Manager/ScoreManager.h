#pragma once

#include "platform/scene/EventDispatcher.h"

#include <string>
#include <vector>

// One score string per rule for the current run: "-/10" until the rule's activity reaches its
// summary, then the result of the latest such run. Nothing is stored between runs.
class ScoreManager : public platform::EventDispatcher {
  public:
    static constexpr const char* EVENT_LOADED = "EVENT_LOADED";
    static constexpr const char* NO_SCORE = "-/10";

    static ScoreManager& getInstance();

    // Builds the table from the course structure, which must be loaded, then signals.
    void load();
    // The theme's score strings in rule order; an empty list for an index outside the table.
    const std::vector<std::string>& GetScoreByIdTheme(int idTheme) const;
    void SetScore(int idTheme, int idRegle, const std::string& score);

  private:
    ScoreManager() = default;
    std::vector<std::vector<std::string>> _Score;
};
