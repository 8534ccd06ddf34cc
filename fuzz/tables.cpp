// The bytes as the app's three tables, the texts (msgTxt.xml), the settings (config.xml) and the
// menu (menu.xml): parsed as the app parses a read file, each manager filled from the document as
// its load() fills it, then queried as the screens query it.

#include "FuzzSupport.h"

#include "com/Outils/LanguesManager.h"
#include "com/Project/Manager/ConfigManager.h"
#include "com/Project/Manager/StructureManager.h"

#include <map>
#include <variant>

namespace {

void texts(const pugi::xml_document& doc) {
    auto& texts = LanguesManager::getInstance();
    texts.fill(doc);
    // The table holds the last text of every identifier, and nothing else.
    std::map<std::string, std::string> expected;
    for (pugi::xml_node t : doc.document_element().children("texte"))
        expected[t.attribute("id").value()] = t.text().get();
    for (const auto& [id, text] : expected) {
        auto got = texts.getTextById(id);
        fuzz::check(got && *got == text, "getTextById differs from the last <texte> of the id", id);
    }
    for (const char* id : LanguesManager::USED_IDS)
        fuzz::check(texts.getTextById(id).has_value() == (expected.count(id) > 0), "getTextById of a used id",
                    id);
    fuzz::check(expected.count("") > 0 || !texts.getTextById(""), "a text for the empty id");
}

void settings(const pugi::xml_document& doc) {
    auto& config = ConfigManager::getInstance();
    config.fill(doc);
    const pugi::xml_node root = doc.document_element();
    fuzz::check(config.getTitle() == root.child("title").text().get(), "getTitle");
    for (const char* key : ConfigManager::COLOR_KEYS) {
        const std::string text = root.child(key).text().get();
        const std::uint32_t color = config.getColor(key);
        fuzz::check(color == ConfigManager::parseColor(text), "getColor differs from parseColor", key);
        if (auto rgb = ConfigManager::readColor(text))
            fuzz::check(*rgb <= 0xFFFFFF && *rgb == color, "readColor", text);
        auto param = config.getParamByName(key);
        fuzz::check(param && std::holds_alternative<std::uint32_t>(*param), "a colour key without a colour",
                    key);
    }
    // The screens build the category keys from the theme index.
    for (int theme = 0; theme < 8; ++theme) {
        const std::string key = "colorCategorie" + std::to_string(theme + 1);
        config.getColor(key);
        config.getColor(key + "b");
        config.getColor(key + "c");
    }
    fuzz::check(config.getColor("title") == 0, "the title read as a colour");
    fuzz::check(!config.getParamByName("nothing"), "a parameter of no key");
}

void menu(const pugi::xml_document& doc) {
    auto& structure = StructureManager::getInstance();
    structure.fill(doc);
    const int themes = structure.GetNbTheme();
    int counted = 0;
    for ([[maybe_unused]] pugi::xml_node t : doc.document_element().children("Theme"))
        ++counted;
    fuzz::check(themes == counted, "GetNbTheme");
    for (int outside : {-1, themes, themes + 1, INT_MAX, INT_MIN}) {
        fuzz::check(!structure.GetInfoTheme(outside), "a theme outside the list");
        fuzz::check(structure.GetAllRegleByIdTheme(outside).empty(), "rules of a theme outside the list");
        fuzz::check(!structure.GetInfoRegle(outside, 0), "a rule of a theme outside the list");
    }
    for (int theme = 0; theme < themes; ++theme) {
        pugi::xml_node t = structure.GetInfoTheme(theme);
        fuzz::check(t && std::string(t.name()) == "Theme", "GetInfoTheme of a theme in the list");
        // The menu shows the theme's name, the list of rules each rule's title.
        [[maybe_unused]] const std::string name = t.attribute("name").value();
        const auto rules = structure.GetAllRegleByIdTheme(theme);
        const int n = static_cast<int>(rules.size());
        for (int rule = 0; rule < n; ++rule) {
            pugi::xml_node a = structure.GetInfoRegle(theme, rule);
            fuzz::check(a == rules[static_cast<std::size_t>(rule)], "GetInfoRegle differs from the list");
            // The exercise screen reads the rule's file from the theme's folder.
            const std::string url = "Ressources/xml/Theme" + std::to_string(theme + 1) + "/" +
                                    a.attribute("xml").value() + ".xml";
            if (auto path = platform::Package::resolve(url))
                fuzz::check(path->rfind(platform::Package::root() + "/Ressources/", 0) == 0,
                            "a rule's file outside the package", *path);
        }
        for (int outside : {-1, n, n + 1, INT_MAX, INT_MIN})
            fuzz::check(!structure.GetInfoRegle(theme, outside), "a rule outside the list");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietTrace();
    platform::Package::setRoot(GRAMMATICA_SOURCE_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document doc;
    if (!fuzz::parseAsApp(fuzz::textOf(data, size), doc)) return 0;
    texts(doc);
    settings(doc);
    menu(doc);
    return 0;
}
