#include "com/Project/Manager/StructureManager.h"

StructureManager& StructureManager::getInstance() {
    static StructureManager instance;
    return instance;
}

void StructureManager::fill(const pugi::xml_document& doc) {
    _doc.reset(doc);
}

int StructureManager::GetNbTheme() const {
    int n = 0;
    for ([[maybe_unused]] pugi::xml_node t : _doc.document_element().children("Theme"))
        ++n;
    return n;
}

pugi::xml_node StructureManager::GetInfoTheme(int idTheme) const {
    if (idTheme < 0) return {};
    int i = 0;
    for (pugi::xml_node t : _doc.document_element().children("Theme"))
        if (i++ == idTheme) return t;
    return {};
}

std::vector<pugi::xml_node> StructureManager::GetAllRegleByIdTheme(int idTheme) const {
    std::vector<pugi::xml_node> rules;
    for (pugi::xml_node a : GetInfoTheme(idTheme).children("activity"))
        rules.push_back(a);
    return rules;
}

pugi::xml_node StructureManager::GetInfoRegle(int idTheme, int idRegle) const {
    if (idRegle < 0) return {};
    int i = 0;
    for (pugi::xml_node a : GetInfoTheme(idTheme).children("activity"))
        if (i++ == idRegle) return a;
    return {};
}
