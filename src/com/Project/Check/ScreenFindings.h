#pragma once

#include "com/Project/Check/CheckReport.h"

#include <map>
#include <pugixml.hpp>
#include <string>
#include <tuple>
#include <vector>

// What the screen check found, gathered per question and size, then written as one fault per
// question, size and kind of finding ("path:line: question N at WxH: ..."), the first of its kind
// in full and the others counted.
class ScreenFindings {
  public:
    enum Kind { Edge, Covered, SmallTouch, FirstControl };

    // The question the next findings are about: the exercise file (from the package's root), the
    // question's element in the app's reading of it, and the stage's size.
    void Start(const std::string& path, const pugi::xml_node& question, int width, int height);
    void Add(Kind kind, const std::string& message);
    // The faults, in the order of the files, their questions and the sizes as they were met.
    void Report(CheckReport& report) const;
    bool empty() const { return _found.empty(); }

  private:
    struct Key {
        std::string path;
        std::ptrdiff_t offset;
        int order; // the size's place in the run
        Kind kind;
        bool operator<(const Key& o) const {
            return std::tie(path, offset, order, kind) < std::tie(o.path, o.offset, o.order, o.kind);
        }
    };
    struct Found {
        int number = 0; // the question's place in its file, from 1
        std::string size;
        std::string first;
        int more = 0;
    };
    Key _current{};
    int _number = 0;
    std::string _size;
    std::map<std::string, int> _sizes;
    std::map<Key, Found> _found;
    std::vector<std::string> _paths; // in the order first met
};
