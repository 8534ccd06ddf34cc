#include "e2e/DumpQuery.h"

#include <gtest/gtest.h>
#include <sstream>

namespace e2e {

Json parseDump(const std::string& line) {
    Json doc = Json::parse(line, nullptr, false);
    if (doc.is_object()) return doc;
    ADD_FAILURE() << "not a JSON dump: " << line.substr(0, 200);
    return Json::object();
}

std::vector<Json> parseDumps(const std::string& out) {
    std::vector<Json> dumps;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        dumps.push_back(parseDump(line));
    return dumps;
}

namespace {
const Json* search(const Json& node, const std::function<bool(const Json&)>& match) {
    if (match(node)) return &node;
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it)
            if (const Json* found = search(child, match)) return found;
    return nullptr;
}

bool is(const Json& node, const char* key, const std::string& value) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() && it->get<std::string>() == value;
}
} // namespace

const Json* findNode(const Json& dump, const std::function<bool(const Json&)>& match) {
    auto tree = dump.find("tree");
    return tree == dump.end() ? nullptr : search(*tree, match);
}

bool hasClass(const Json& dump, const std::string& cls) {
    return findNode(dump, [&](const Json& n) { return is(n, "class", cls); });
}

bool hasName(const Json& dump, const std::string& name) {
    return findNode(dump, [&](const Json& n) { return is(n, "name", name); });
}

bool showsText(const Json& dump, const std::string& text) {
    return findNode(dump, [&](const Json& n) { return is(n, "text", text); });
}

std::optional<std::string> fieldText(const Json& dump, const std::string& name) {
    const Json* field = findNode(dump, [&](const Json& n) {
        return is(n, "name", name) && n.value("visible", false) && n.contains("text");
    });
    if (!field) return std::nullopt;
    return field->at("text").get<std::string>();
}

std::vector<std::string> fieldTexts(const Json& dump, const std::string& name) {
    std::vector<std::string> out;
    findNode(dump, [&](const Json& n) {
        if (is(n, "name", name) && n.value("visible", false) && n.contains("text"))
            out.push_back(n.at("text").get<std::string>());
        return false;
    });
    return out;
}

std::optional<double> yOf(const Json& dump, const std::string& cls, const std::string& name) {
    const Json* node =
        findNode(dump, [&](const Json& n) { return is(n, "class", cls) && is(n, "name", name); });
    if (!node) return std::nullopt;
    return node->at("y").get<double>();
}

std::string textAt(const Json& node, const char* key) {
    const auto at = node.find(key);
    return at != node.end() && at->is_string() ? at->get<std::string>() : std::string();
}

bool flagAt(const Json& node, const char* key) {
    const auto at = node.find(key);
    return at != node.end() && at->is_boolean() && at->get<bool>();
}

} // namespace e2e
