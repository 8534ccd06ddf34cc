#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>

namespace platform {

class Timer;

// The app's single thread of work: the millisecond clock, tasks posted for a later turn of the
// loop, and the one-shot and repeating timers. The clock is either the real one or a virtual
// one that only the host advances (headless runs and tests).
class Loop {
  public:
    static Loop& instance();

    double now() const;
    void useVirtualClock(bool on);
    // Moves the virtual clock forward.
    void advance(double ms);

    // Runs a task on a later turn of the loop, never inside the current call.
    void post(std::function<void()> task);
    // Runs the tasks posted so far and those they post in turn, in order, up to a bound per call.
    void runPosted();
    static constexpr std::size_t kMaxPostedPerTurn = 64;
    // Fires every timer whose time has come.
    void fireTimers();
    // Clock time of the next timer, or a negative value when no timer runs.
    double nextTimerDue() const;

    // Forgets every task and timer, and sets the virtual clock to 0 (between tests).
    void reset();

  private:
    friend class Timer;
    std::uint64_t addTimer(Timer* t);
    void removeTimer(std::uint64_t id);

    bool virtual_ = false;
    double virtualNow_ = 0;
    std::deque<std::function<void()>> posted_;
    std::map<std::uint64_t, Timer*> timers_;
    std::uint64_t nextTimerId_ = 1;
};

} // namespace platform
