#pragma once

#include "com/Outils/ContentTable.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <variant>

// The app's title and colour scheme, read once at start-up from the package's settings file.
class ConfigManager : public ContentTable {
  public:
    // The colour keys, in the order in which they are read.
    static const std::array<const char*, 25> COLOR_KEYS;

    using Value = std::variant<std::string, std::uint32_t>;

    static ConfigManager& getInstance();

    // Fills the settings from a parsed settings file, as load() does once the file is read
    // (without the event): the title and every colour key (0 for a colour the file lacks).
    void fill(const pugi::xml_document& doc) override;
    // The title as text, a colour as 0xRRGGBB; nothing for a name that is not a key.
    std::optional<Value> getParamByName(const std::string& name) const;
    // Shorthands: a colour (0, black, when not a colour key) and the title (empty when missing).
    std::uint32_t getColor(const std::string& name) const;
    std::string getTitle() const;
    // The text of a colour setting as a number: hexadecimal after "0x", otherwise decimal;
    // anything else is 0.
    static std::uint32_t parseColor(const std::string& text);
    // The same reading, nothing when the text is not a well-formed colour up to 0xFFFFFF.
    static std::optional<std::uint32_t> readColor(const std::string& text);

  private:
    ConfigManager() : ContentTable("ConfigManager") {}
    // Hexadecimal after "0x", otherwise decimal, spaces around it allowed; nothing otherwise.
    static std::optional<std::uint32_t> readNumber(const std::string& text);

    std::map<std::string, Value> _listParam;
};
