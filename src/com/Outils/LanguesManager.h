#pragma once

#include "com/Outils/ContentTable.h"

#include <array>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>

// The interface texts, by identifier, read once at start-up from the package's text file.
class LanguesManager : public ContentTable {
  public:
    // The identifiers of the texts the screens show: the summary's two lines, the about
    // popup's presentation and its button.
    static constexpr std::array<const char*, 4> USED_IDS = {"ID2", "ID3", "ID6", "ID7"};

    static LanguesManager& getInstance();

    // Fills the table from a parsed text file, as load() does once the file is read (without
    // the event): the table holds exactly the document's texts.
    void fill(const pugi::xml_document& doc) override;
    // The text stored under the identifier; no text at all for an unknown identifier.
    std::optional<std::string> getTextById(const std::string& id) const;

  private:
    LanguesManager() : ContentTable("LanguesManager") {}

    std::map<std::string, std::string> _listTrad;
};
