#include "platform/EventDispatcher.h"

#include <algorithm>

namespace platform {

namespace {
ListenerId nextId = 1;
}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn) {
    auto entry = std::make_shared<Entry>(Entry{nextId++, type, std::move(fn)});
    entries_.push_back(entry);
    return entry->id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
    if (it == entries_.end()) return;
    (*it)->alive = false;
    entries_.erase(it);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::erase_if(entries_, [&](const auto& e) {
        if (e->type != type) return false;
        e->alive = false;
        return true;
    });
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& e : entries_)
        e->alive = false;
    entries_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->type == type; });
}

void EventDispatcher::dispatchEvent(Event& e) {
    std::vector<std::shared_ptr<Entry>> toCall;
    for (const auto& entry : entries_)
        if (entry->type == e.type) toCall.push_back(entry);
    // From here on nothing of `this` is touched: a handler may destroy this dispatcher.
    for (const auto& entry : toCall) {
        if (!entry->alive) continue;
        Listener fn = entry->fn; // a handler may remove itself, destroying the stored function
        fn(e);
    }
}

void EventDispatcher::dispatchEvent(const std::string& type) {
    Event e(type);
    dispatchEvent(e);
}

} // namespace platform
