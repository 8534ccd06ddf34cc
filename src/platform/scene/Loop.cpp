#include "platform/scene/Loop.h"

#include "platform/scene/Timer.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace platform {

Loop& Loop::instance() {
    static Loop loop;
    return loop;
}

double Loop::now() const {
    if (virtual_) return virtualNow_;
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Loop::useVirtualClock(bool on) {
    if (on && !virtual_) virtualNow_ = 0;
    virtual_ = on;
}

void Loop::advance(double ms) {
    if (virtual_ && ms > 0) virtualNow_ += ms;
}

void Loop::post(std::function<void()> task) {
    posted_.push_back(std::move(task));
}

void Loop::runPosted() {
    // Tasks that the tasks post run in the same turn too (a file read whose completion starts the
    // next read), each after the one that posted it; a bound keeps a task that always posts
    // another from holding the frame.
    for (std::size_t i = 0; i < kMaxPostedPerTurn && !posted_.empty(); ++i) {
        auto task = std::move(posted_.front());
        posted_.pop_front();
        task();
    }
}

void Loop::fireTimers() {
    double t = now();
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& [id, timer] : timers_)
        if (timer->due_ <= t) due.emplace_back(timer->due_, id);
    // In the order they fell due; the id keeps ties in the order the timers started.
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        // A handler may have stopped or destroyed any timer: look each one up again.
        auto it = timers_.find(id);
        if (it != timers_.end()) it->second->fire();
    }
}

double Loop::nextTimerDue() const {
    double next = -1;
    for (const auto& [id, timer] : timers_)
        if (next < 0 || timer->due_ < next) next = timer->due_;
    return next;
}

void Loop::reset() {
    posted_.clear();
    for (auto& [id, timer] : timers_)
        timer->registration_ = 0;
    timers_.clear();
    virtualNow_ = 0;
}

std::uint64_t Loop::addTimer(Timer* t) {
    std::uint64_t id = nextTimerId_++;
    timers_[id] = t;
    return id;
}

void Loop::removeTimer(std::uint64_t id) {
    timers_.erase(id);
}

} // namespace platform
