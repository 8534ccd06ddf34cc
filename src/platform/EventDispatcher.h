#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Node;

// What a listener receives. Pointer events carry the stage position; key events the key;
// text input events the typed text; loader events the loaded text.
struct Event {
    std::string type;
    // The node the event was aimed at (pointer events) or the dispatcher that sent it.
    Node* target = nullptr;
    // The node whose listeners are running now, while a pointer event climbs the tree.
    Node* currentTarget = nullptr;
    double stageX = 0;
    double stageY = 0;
    // For "releaseOutside" and "mouseOut": the node the pointer went to, if any.
    Node* relatedNode = nullptr;
    int key = 0;
    std::string text;
    bool propagationStopped = false;

    explicit Event(std::string t = {}) : type(std::move(t)) {}
    void stopPropagation() { propagationStopped = true; }
};

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

// A source of named events. Every subscription returns a token that removes it. Dispatch runs
// over a copy of the listener list, and a listener removed by an earlier handler of the same
// event (or whose dispatcher was destroyed meanwhile) is skipped, so a handler may tear down the
// very object that is dispatching.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    ListenerId addEventListener(const std::string& type, Listener fn);
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;

    // Calls this dispatcher's own listeners of e.type (no climbing the tree).
    void dispatchEvent(Event& e);
    void dispatchEvent(const std::string& type);

  private:
    struct Entry {
        ListenerId id;
        std::string type;
        Listener fn;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace platform
