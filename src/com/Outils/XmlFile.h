#pragma once

#include "platform/FileLoader.h"

#include <functional>
#include <pugixml.hpp>
#include <string>

// Reads an XML file of the package on behalf of a component: the request is traced under the
// component's name, and once the file is read it is parsed and handed over. A file that cannot
// be read or parsed is traced and handed over to nobody (the failure callback, if any, runs).
class XmlFile {
  public:
    static void load(platform::FileLoader& loader, const std::string& who, const std::string& url,
                     std::function<void(pugi::xml_document&)> parsed, std::function<void()> failed = {});

    // Parses a file's text as every reader of the package does, the app and the content check
    // alike, so that both see the same texts: UTF-8, up to the text's first NUL, and with the
    // white space around an element's plain text dropped. A text written without a CDATA
    // section is usually indented on lines of its own; the line breaks and tabs around it are
    // the file's layout, not the text. The spaces inside the text, and everything inside a
    // CDATA section, stay as written.
    static pugi::xml_parse_result parse(const std::string& text, pugi::xml_document& doc);
};
