#pragma once

#include <ostream>
#include <pugixml.hpp>
#include <string>
#include <vector>

// What the content check found, one entry per fault or warning, each at a file of the package
// (relative to Ressources/) and the line of the element at fault.
class CheckReport {
  public:
    struct Entry {
        std::string path;
        int line = 0;
        std::string message;
        bool warning = false;
    };

    // The file whose elements the next entries point at: its path and its text, from which an
    // element's line is counted.
    void setFile(const std::string& path, const std::string& text);
    void fault(const pugi::xml_node& at, const std::string& message);
    void warning(const pugi::xml_node& at, const std::string& message);
    // An entry at a line of the current file (0: the file as a whole).
    void add(int line, const std::string& message, bool warning);

    // The line of an element in the current file, from 1; 0 for an empty node.
    int lineOf(const pugi::xml_node& node) const;
    // The line of a byte offset in the current file, from 1; 0 for none.
    int lineAt(std::ptrdiff_t offset) const;
    int faults() const;
    int warnings() const;
    const std::vector<Entry>& entries() const { return _entries; }
    // "path:line: message" (or "path:line: warning: message") a line each, then a summary.
    void print(std::ostream& out, int filesRead) const;

  private:
    std::string _path;
    // Where each line of the current file starts.
    std::vector<std::ptrdiff_t> _lineStarts;
    std::vector<Entry> _entries;
};
