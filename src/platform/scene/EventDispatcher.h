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
    // For "mouseWheel": the steps of the wheel, positive towards the start of the content.
    double delta = 0;
    bool propagationStopped = false;

    explicit Event(std::string t = {}) : type(std::move(t)) {}
    void stopPropagation() { propagationStopped = true; }
    // The target as one of its classes, or nullptr: an owner of many controls tells by it which
    // one signalled, with no callback stored on each.
    template <class T> T* targetAs() const { return dynamic_cast<T*>(target); }
};

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;
class Subscription;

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
    // The same, as a subscription that removes the listener when it goes away.
    [[nodiscard]] Subscription listen(const std::string& type, Listener fn);
    void removeEventListener(ListenerId id);
    bool hasListener(ListenerId id) const;
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;

    // Calls this dispatcher's own listeners of e.type (no climbing the tree). An event that a
    // node sends about itself has that node as its target, and the node is kept alive until
    // every listener has run.
    void dispatchEvent(Event& e);
    void dispatchEvent(const std::string& type);

  protected:
    // The node this dispatcher is, for the target of the events it sends; nullptr otherwise.
    virtual Node* asNode() { return nullptr; }

  private:
    friend class Subscription;
    struct Entry {
        ListenerId id;
        std::string type;
        Listener fn;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    // Subscriptions watch it to know whether the dispatcher still exists.
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

// One listener, removed when the subscription is reset, replaced or destroyed. It does not keep
// its dispatcher alive, and a dispatcher that goes first takes its listeners with it.
class Subscription {
  public:
    Subscription() = default;
    Subscription(EventDispatcher& source, ListenerId id);
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { reset(); }

    void reset();
    // Whether the listener is still in place.
    bool active() const;
    ListenerId id() const { return id_; }

  private:
    std::weak_ptr<char> life_;
    EventDispatcher* source_ = nullptr;
    ListenerId id_ = 0;
};

} // namespace platform
