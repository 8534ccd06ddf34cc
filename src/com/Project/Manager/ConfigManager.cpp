#include "com/Project/Manager/ConfigManager.h"

#include <cctype>
#include <charconv>

const std::array<const char*, 25> ConfigManager::COLOR_KEYS = {
    "colorBackground",  "colorHeader1",      "colorHeader2",     "colorHeader3",     "colorTextHeader1",
    "colorTextHeader2", "colorPastilleMenu", "colorCategorie1",  "colorCategorie1b", "colorCategorie1c",
    "colorCategorie2",  "colorCategorie2b",  "colorCategorie2c", "colorCategorie3",  "colorCategorie3b",
    "colorCategorie3c", "colorCategorie4",   "colorCategorie4b", "colorCategorie4c", "colorCategorie5",
    "colorCategorie5b", "colorCategorie5c",  "colorCategorie6",  "colorCategorie6b", "colorCategorie6c",
};

ConfigManager& ConfigManager::getInstance() {
    static ConfigManager instance;
    return instance;
}

void ConfigManager::fill(const pugi::xml_document& doc) {
    pugi::xml_node root = doc.document_element();
    _listParam.clear();
    _listParam["title"] = std::string(root.child("title").text().get());
    for (const char* key : COLOR_KEYS)
        _listParam[key] = parseColor(root.child(key).text().get());
}

std::uint32_t ConfigManager::parseColor(const std::string& text) {
    std::optional<std::uint32_t> rgb = readColor(text);
    if (rgb) return *rgb;
    // A number too large for a colour still reads as the number it is.
    return readNumber(text).value_or(0);
}

std::optional<std::uint32_t> ConfigManager::readColor(const std::string& text) {
    std::optional<std::uint32_t> v = readNumber(text);
    if (!v || *v > 0xFFFFFF) return std::nullopt;
    return v;
}

std::optional<std::uint32_t> ConfigManager::readNumber(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    std::string_view s(text.data() + b, e - b);
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        base = 16;
    }
    if (s.empty()) return std::nullopt;
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

std::optional<ConfigManager::Value> ConfigManager::getParamByName(const std::string& name) const {
    auto it = _listParam.find(name);
    if (it == _listParam.end()) return std::nullopt;
    return it->second;
}

std::uint32_t ConfigManager::getColor(const std::string& name) const {
    auto v = getParamByName(name);
    if (v && std::holds_alternative<std::uint32_t>(*v)) return std::get<std::uint32_t>(*v);
    return 0;
}

std::string ConfigManager::getTitle() const {
    auto v = getParamByName("title");
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return {};
}
