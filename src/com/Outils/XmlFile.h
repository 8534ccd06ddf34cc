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
};
