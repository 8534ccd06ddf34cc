#pragma once

#include "com/Outils/ContentTable.h"

#include <pugixml.hpp>
#include <string>
#include <vector>

// The course: themes, and in each theme its rules, read once at start-up from the menu file and
// kept as the parsed document. Themes and rules are addressed by their index from 0.
class StructureManager : public ContentTable {
  public:
    static StructureManager& getInstance();

    // Keeps a copy of a parsed menu file, as load() does once the file is read (without the
    // event).
    void fill(const pugi::xml_document& doc) override;
    int GetNbTheme() const;
    // The theme element; an empty node for an index outside the list.
    pugi::xml_node GetInfoTheme(int idTheme) const;
    // A new list of the theme's rule elements, in file order.
    std::vector<pugi::xml_node> GetAllRegleByIdTheme(int idTheme) const;
    // The rule element; an empty node for an index outside the lists.
    pugi::xml_node GetInfoRegle(int idTheme, int idRegle) const;

  private:
    StructureManager() : ContentTable("StructureManager") {}

    pugi::xml_document _doc;
};
