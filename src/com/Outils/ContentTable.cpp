/*
 * Fills the table before signalling, so listeners of EVENT_LOADED find its content ready.
 */
#include "com/Outils/ContentTable.h"

#include "com/Outils/XmlFile.h"

void ContentTable::load(const std::string& url) {
    XmlFile::load(_loader, _who, url, [this](pugi::xml_document& doc) {
        fill(doc);
        dispatchEvent(EVENT_LOADED);
    });
}
