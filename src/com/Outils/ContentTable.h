#pragma once

#include "platform/scene/EventDispatcher.h"
#include "platform/system/FileLoader.h"

#include <pugixml.hpp>
#include <string>

// A table of the app read once at start-up from one content file of the package (the texts, the
// settings, the menu): load() reads and parses the file, hands the document to the table's
// fill(), then signals EVENT_LOADED. A file that cannot be read or parsed never signals.
class ContentTable : public platform::EventDispatcher {
  public:
    static constexpr const char* EVENT_LOADED = "EVENT_LOADED";

    void load(const std::string& url);
    // Fills the table from a parsed file, as load() does once the file is read (without the
    // event).
    virtual void fill(const pugi::xml_document& doc) = 0;

  protected:
    // `who` names the table in the trace.
    explicit ContentTable(const char* who) : _who(who) {}

  private:
    const char* _who;
    platform::FileLoader _loader;
};
