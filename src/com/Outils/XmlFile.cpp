#include "com/Outils/XmlFile.h"

#include "platform/Events.h"
#include "platform/Trace.h"

void XmlFile::load(platform::FileLoader& loader, const std::string& who, const std::string& url,
                   std::function<void(pugi::xml_document&)> parsed, std::function<void()> failed) {
    platform::Trace::line("[" + who + "] load url = " + url);
    loader.removeAllEventListeners();
    loader.addEventListener(platform::events::COMPLETE, [&loader, who, parsed, failed](platform::Event&) {
        pugi::xml_document doc;
        pugi::xml_parse_result result = parse(loader.data(), doc);
        if (!result) {
            platform::Trace::line("[" + who + "] cannot parse " + loader.url() + ": " + result.description());
            if (failed) failed();
            return;
        }
        parsed(doc);
    });
    if (failed) loader.addEventListener(platform::events::IO_ERROR, [failed](platform::Event&) { failed(); });
    loader.load(url);
}

pugi::xml_parse_result XmlFile::parse(const std::string& text, pugi::xml_document& doc) {
    return doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_trim_pcdata);
}
