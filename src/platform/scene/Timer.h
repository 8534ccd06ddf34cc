#pragma once

#include "platform/scene/EventDispatcher.h"

#include <cstdint>
#include <memory>

namespace platform {

// A timer on the app's clock. It sends "timer" every delay, and "timerComplete" after the last
// repetition when a repeat count is set (0: repeats until stopped). Destroying it stops it.
class Timer : public EventDispatcher {
  public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();
    bool running() const { return registration_ != 0; }
    int currentCount() const { return count_; }
    double delay() const { return delay_; }

  private:
    friend class Loop;
    void fire();

    double delay_;
    int repeatCount_;
    int count_ = 0;
    double due_ = 0;
    std::uint64_t registration_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace platform
