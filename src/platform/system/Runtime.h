#pragma once

#include "platform/scene/Stage.h"

#include <memory>

namespace platform {

// Runs the app's single thread over a stage: each turn runs the posted tasks, the due timers and
// one frame tick. With the virtual clock (headless runs and tests) every turn moves the clock by
// one sixtieth of a second, so waiting costs no real time.
class Runtime {
  public:
    static constexpr double kFrameMs = 1000.0 / 60.0;

    Runtime(double width, double height, bool virtualClock);
    ~Runtime();
    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }

    // One turn of the loop, at the current clock time.
    void turn();
    // Virtual clock: runs one turn per frame until ms have passed, then leaves the clock at
    // exactly that time.
    void wait(double ms);
    // Virtual clock: one frame.
    void frame();

  private:
    std::shared_ptr<Stage> stage_;
    long long frames_ = 0;
    double base_ = 0;
};

} // namespace platform
