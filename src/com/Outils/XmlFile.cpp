#include "com/Outils/XmlFile.h"

#include "com/Project/Check/ContentLimits.h"
#include "platform/scene/Events.h"
#include "platform/system/Trace.h"
#include "platform/text/Unicode.h"

void XmlFile::load(platform::FileLoader& loader, const std::string& who, const std::string& url,
                   std::function<void(pugi::xml_document&)> parsed, std::function<void()> failed) {
    platform::Trace::line("[" + who + "] load url = " + url);
    loader.removeAllEventListeners();
    loader.addEventListener(platform::events::COMPLETE, [&loader, who, parsed, failed](platform::Event&) {
        pugi::xml_document doc;
        pugi::xml_parse_result result = parse(loader.data(), doc);
        if (!result) {
            platform::Trace::line("[" + who + "] cannot parse " + loader.url() + ": " +
                                  Why(result, loader.data()));
            if (failed) failed();
            return;
        }
        for (const ContentLimits::Excess& e : ContentLimits::TrimFrame(doc))
            platform::Trace::line("[" + who + "] " + loader.url() + ": " + e.why + ": left out");
        parsed(doc);
    });
    if (failed) loader.addEventListener(platform::events::IO_ERROR, [failed](platform::Event&) { failed(); });
    loader.load(url);
}

pugi::xml_parse_result XmlFile::parse(const std::string& text, pugi::xml_document& doc) {
    std::size_t at = 0;
    if (!EncodingFault(text, &at).empty()) {
        pugi::xml_parse_result refused;
        refused.status = pugi::status_io_error;
        refused.offset = static_cast<std::ptrdiff_t>(at);
        return refused;
    }
    return doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_trim_pcdata,
                           pugi::encoding_utf8);
}

std::string XmlFile::Why(const pugi::xml_parse_result& result, const std::string& text) {
    // Only a text that is no UTF-8 is refused before the parser reads it.
    if (result.status == pugi::status_io_error) return EncodingFault(text);
    return std::string("not well-formed XML: ") + result.description();
}

std::string XmlFile::EncodingFault(const std::string& text, std::size_t* at) {
    if (const std::size_t zero = text.find('\0'); zero != std::string::npos) {
        if (at) *at = zero;
        return "a zero byte: the file is not UTF-8 text (saved as UTF-16?)";
    }
    if (const std::size_t bad = platform::Unicode::firstInvalid(text); bad != std::string::npos) {
        if (at) *at = bad;
        return "bytes that are no UTF-8: the file is not UTF-8 text (saved as ISO-8859-1?)";
    }
    return {};
}
