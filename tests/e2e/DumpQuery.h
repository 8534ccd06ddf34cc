#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using Json = nlohmann::json;

// One "dump" answer of the headless app, parsed. A line that is not a JSON object fails the
// current test and gives an empty object, so that the queries below find nothing in it.
Json parseDump(const std::string& line);
// A node's text value under `key` ("name", "text"), empty when it has none; its flag, false when
// it has none. (json's value() with a default trips GCC 12's null-dereference warning at -O3.)
std::string textAt(const Json& node, const char* key);
bool flagAt(const Json& node, const char* key);
// Every line of a run's standard output, parsed.
std::vector<Json> parseDumps(const std::string& out);

// The first node of a dump's tree, parents before children and in stacking order, that matches;
// nullptr if none.
const Json* findNode(const Json& dump, const std::function<bool(const Json&)>& match);
// Whether the tree holds a node of that class, shown or not.
bool hasClass(const Json& dump, const std::string& cls);
// Whether the tree holds a node of that name, shown or not.
bool hasName(const Json& dump, const std::string& name);
// Whether a text field of the tree shows exactly that text.
bool showsText(const Json& dump, const std::string& text);
// The shown text of the first visible text field with that name.
std::optional<std::string> fieldText(const Json& dump, const std::string& name);
// The shown texts of every visible text field with that name, in tree order.
std::vector<std::string> fieldTexts(const Json& dump, const std::string& name);
// The stage y of the first node with that class and name.
std::optional<double> yOf(const Json& dump, const std::string& cls, const std::string& name);

} // namespace e2e
