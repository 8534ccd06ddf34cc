#pragma once

#include "platform/system/FileLoader.h"

#include <functional>
#include <pugixml.hpp>
#include <string>

// Reads an XML file of the package on behalf of a component: the request is traced under the
// component's name, and once the file is read it is parsed and handed over. A file that cannot
// be read or parsed is traced and handed over to nobody (the failure callback, if any, runs).
// The texts and attributes of a file beyond their limits are left out of it, with a trace line
// each, before it is handed over.
class XmlFile {
  public:
    static void load(platform::FileLoader& loader, const std::string& who, const std::string& url,
                     std::function<void(pugi::xml_document&)> parsed, std::function<void()> failed = {});

    // Parses a file's text as every reader of the package does, the app and the content check
    // alike, so that both see the same texts: UTF-8, and with the
    // white space around an element's plain text dropped. A text written without a CDATA
    // section is usually indented on lines of its own; the line breaks and tabs around it are
    // the file's layout, not the text. The spaces inside the text, and everything inside a
    // CDATA section, stay as written.
    // A text that is no UTF-8 (a file saved as UTF-16 holds zero bytes, one saved as ISO-8859-1
    // bytes that start no UTF-8 character) is refused as a whole: read as UTF-8 it would show
    // other letters than its author wrote, and grade their answers wrong.
    static pugi::xml_parse_result parse(const std::string& text, pugi::xml_document& doc);
    // What a failed parse of the text says: that the text is no UTF-8, or where it is not
    // well-formed XML.
    static std::string Why(const pugi::xml_parse_result& result, const std::string& text);
    // Why a file's text is no UTF-8, with the byte where that shows; empty when it is.
    static std::string EncodingFault(const std::string& text, std::size_t* at = nullptr);
};
