#include "com/Project/Check/CheckReport.h"

#include <algorithm>

void CheckReport::setFile(const std::string& path, const std::string& text) {
    _path = path;
    _lineStarts = {0};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') _lineStarts.push_back(static_cast<std::ptrdiff_t>(i) + 1);
}

int CheckReport::lineOf(const pugi::xml_node& node) const {
    return node ? lineAt(node.offset_debug()) : 0;
}

int CheckReport::lineAt(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    auto after = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), offset);
    return static_cast<int>(after - _lineStarts.begin());
}

void CheckReport::fault(const pugi::xml_node& at, const std::string& message) {
    add(lineOf(at), message, false);
}

void CheckReport::warning(const pugi::xml_node& at, const std::string& message) {
    add(lineOf(at), message, true);
}

void CheckReport::add(int line, const std::string& message, bool isWarning) {
    _entries.push_back({_path, line, message, isWarning});
}

int CheckReport::faults() const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.warning; }));
}

int CheckReport::warnings() const {
    return static_cast<int>(_entries.size()) - faults();
}

void CheckReport::print(std::ostream& out, int filesRead) const {
    for (const Entry& e : _entries)
        out << e.path << ":" << e.line << ": " << (e.warning ? "warning: " : "") << e.message << "\n";
    out << filesRead << " files checked: " << faults() << (faults() == 1 ? " fault, " : " faults, ")
        << warnings() << (warnings() == 1 ? " warning" : " warnings") << "\n";
}
