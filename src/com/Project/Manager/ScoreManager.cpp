#include "com/Project/Manager/ScoreManager.h"

#include "com/Project/Manager/StructureManager.h"
#include "platform/system/Trace.h"

ScoreManager& ScoreManager::getInstance() {
    static ScoreManager instance;
    return instance;
}

void ScoreManager::load() {
    const StructureManager& structure = StructureManager::getInstance();
    _Score.clear();
    for (int t = 0; t < structure.GetNbTheme(); ++t)
        _Score.emplace_back(structure.GetAllRegleByIdTheme(t).size(), NO_SCORE);
    dispatchEvent(EVENT_LOADED);
}

const std::vector<std::string>& ScoreManager::GetScoreByIdTheme(int idTheme) const {
    static const std::vector<std::string> none;
    if (idTheme < 0 || idTheme >= static_cast<int>(_Score.size())) return none;
    return _Score[static_cast<std::size_t>(idTheme)];
}

void ScoreManager::SetScore(int idTheme, int idRegle, const std::string& score) {
    if (idTheme < 0 || idTheme >= static_cast<int>(_Score.size()) || idRegle < 0 ||
        idRegle >= static_cast<int>(_Score[static_cast<std::size_t>(idTheme)].size())) {
        platform::Trace::line("[ScoreManager] no rule " + std::to_string(idRegle) + " in theme " +
                              std::to_string(idTheme));
        return;
    }
    _Score[static_cast<std::size_t>(idTheme)][static_cast<std::size_t>(idRegle)] = score;
}
