#pragma once

#include <pugixml.hpp>

// A walk through everything inside an element of a content file, in the order of the file,
// however deep its elements nest: in a loop, so that a file of many nested elements cannot use
// up the stack as a recursion would.
class XmlWalk {
  public:
    // Calls `visit` on every node inside `node` (not on `node` itself); `visit` returns whether to
    // go into that node's children.
    template <typename Visit> static void Inside(const pugi::xml_node& node, Visit visit) {
        pugi::xml_node c = node.first_child();
        while (c) {
            if (visit(c) && c.first_child()) {
                c = c.first_child();
                continue;
            }
            while (!c.next_sibling()) {
                c = c.parent();
                if (c == node) return;
            }
            c = c.next_sibling();
        }
    }
};
