/*
 * Registers with the loop while running; fire() settles the count and the next due time, or stops,
 * before any handler runs.
 */
#include "platform/scene/Timer.h"

#include "platform/scene/Events.h"
#include "platform/scene/Loop.h"

namespace platform {

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs), repeatCount_(repeatCount) {}

Timer::~Timer() {
    *alive_ = false;
    stop();
}

void Timer::start() {
    if (running()) return;
    due_ = Loop::instance().now() + delay_;
    registration_ = Loop::instance().addTimer(this);
}

void Timer::stop() {
    if (!running()) return;
    Loop::instance().removeTimer(registration_);
    registration_ = 0;
}

void Timer::reset() {
    stop();
    count_ = 0;
}

// The next due time adds to the previous one, so a late tick does not shift later ones.
void Timer::fire() {
    ++count_;
    bool last = repeatCount_ > 0 && count_ >= repeatCount_;
    if (last)
        stop();
    else
        due_ += delay_;
    // The handlers may destroy this timer.
    auto alive = alive_;
    dispatchEvent(events::TIMER);
    // `last` was settled before the handlers ran, so a reset() there does not hold this back.
    if (last && *alive) dispatchEvent(events::TIMER_COMPLETE);
}

} // namespace platform
