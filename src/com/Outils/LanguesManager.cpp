#include "com/Outils/LanguesManager.h"

#include "platform/Events.h"
#include "platform/Trace.h"

#include <pugixml.hpp>

LanguesManager& LanguesManager::getInstance() {
    static LanguesManager instance;
    return instance;
}

void LanguesManager::load(const std::string& url) {
    platform::Trace::line("[LanguesManager] load url = " + url);
    _loader.removeAllEventListeners();
    _loader.addEventListener(platform::events::COMPLETE, [this](platform::Event&) { onLoaded(); });
    _loader.load(url);
}

void LanguesManager::onLoaded() {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_string(_loader.data().c_str());
    if (!parsed) {
        platform::Trace::line("[LanguesManager] cannot parse " + _loader.url() + ": " + parsed.description());
        return;
    }
    _listTrad.clear();
    // Later entries with the same identifier replace earlier ones.
    for (pugi::xml_node texte : doc.document_element().children("texte"))
        _listTrad[texte.attribute("id").value()] = texte.text().get();
    dispatchEvent(EVENT_LOADED);
}

std::optional<std::string> LanguesManager::getTextById(const std::string& id) const {
    auto it = _listTrad.find(id);
    if (it == _listTrad.end()) return std::nullopt;
    return it->second;
}
