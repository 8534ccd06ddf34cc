/*
 * Gathers the findings in a map keyed by file, question offset, size and kind, then writes each
 * entry as one fault. Start has to come before the Add calls it concerns, because Add files a
 * message under the question and size that Start left in the members. Report goes through the
 * files in the order they were first started.
 */
#include "com/Project/Check/ScreenFindings.h"

#include "platform/system/Package.h"

#include <algorithm>

void ScreenFindings::Start(const std::string& path, const pugi::xml_node& question, int width, int height) {
    _size = std::to_string(width) + "x" + std::to_string(height);
    // emplace leaves an existing entry alone, so a size met again for a later question keeps its
    // first place: the first size met is 0, the next new one 1.
    const int order = _sizes.emplace(_size, static_cast<int>(_sizes.size())).first->second;
    _current = Key{path, question.offset_debug(), order, Edge};
    _number = 0;
    int n = 0;
    for (pugi::xml_node q : question.parent().children("question")) {
        ++n;
        if (q == question) _number = n;
    }
    if (std::find(_paths.begin(), _paths.end(), path) == _paths.end()) _paths.push_back(path);
}

void ScreenFindings::Add(Kind kind, const std::string& message) {
    Key key = _current;
    key.kind = kind;
    // Only the first message of a key is kept. Three covered controls in one question at one size
    // give the first in full and more = 2.
    auto [it, fresh] = _found.try_emplace(key, Found{_number, _size, message, 0});
    if (!fresh) ++it->second.more;
}

void ScreenFindings::Report(CheckReport& report) const {
    for (const std::string& path : _paths) {
        // The prefix is cut by length alone, so paths given to Start have to begin with it.
        const std::string shown = path.substr(std::string("Ressources/").size());
        report.setFile(shown, platform::Package::read(path).value_or(""));
        // The questions of the file in their order, each at its sizes.
        std::vector<std::pair<Key, Found>> mine;
        for (const auto& [key, found] : _found)
            if (key.path == path) mine.emplace_back(key, found);
        std::stable_sort(mine.begin(), mine.end(), [](const auto& a, const auto& b) {
            return std::tie(a.second.number, a.first.order, a.first.kind) <
                   std::tie(b.second.number, b.first.order, b.first.kind);
        });
        for (const auto& [key, found] : mine) {
            std::string message =
                "question " + std::to_string(found.number) + " at " + found.size + ": " + found.first;
            if (found.more > 0) message += " (and " + std::to_string(found.more) + " more of the kind)";
            // The line of the question's element, from where the app's reading of the file put it.
            report.add(report.lineAt(key.offset), message, false);
        }
    }
}
