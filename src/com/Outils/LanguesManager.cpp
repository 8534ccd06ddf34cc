#include "com/Outils/LanguesManager.h"

LanguesManager& LanguesManager::getInstance() {
    static LanguesManager instance;
    return instance;
}

void LanguesManager::fill(const pugi::xml_document& doc) {
    _listTrad.clear();
    // Later entries with the same identifier replace earlier ones.
    for (pugi::xml_node texte : doc.document_element().children("texte"))
        _listTrad[texte.attribute("id").value()] = texte.text().get();
}

std::optional<std::string> LanguesManager::getTextById(const std::string& id) const {
    auto it = _listTrad.find(id);
    if (it == _listTrad.end()) return std::nullopt;
    return it->second;
}
