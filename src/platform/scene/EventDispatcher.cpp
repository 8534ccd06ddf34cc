#include "platform/scene/EventDispatcher.h"

#include "platform/scene/Node.h"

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

Subscription EventDispatcher::listen(const std::string& type, Listener fn) {
    return Subscription(*this, addEventListener(type, std::move(fn)));
}

bool EventDispatcher::hasListener(ListenerId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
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
    std::shared_ptr<Node> keep;
    if (Node* self = asNode()) {
        if (!e.target) e.target = self;
        keep = self->weak_from_this().lock();
    }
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

namespace platform {

Subscription::Subscription(EventDispatcher& source, ListenerId id)
    : life_(source.life_), source_(&source), id_(id) {}

Subscription::Subscription(Subscription&& other) noexcept
    : life_(std::move(other.life_)), source_(other.source_), id_(other.id_) {
    other.source_ = nullptr;
    other.id_ = 0;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this == &other) return *this;
    reset();
    life_ = std::move(other.life_);
    source_ = other.source_;
    id_ = other.id_;
    other.source_ = nullptr;
    other.id_ = 0;
    return *this;
}

void Subscription::reset() {
    if (source_ && !life_.expired()) source_->removeEventListener(id_);
    life_.reset();
    source_ = nullptr;
    id_ = 0;
}

bool Subscription::active() const {
    return source_ && !life_.expired() && source_->hasListener(id_);
}

} // namespace platform
