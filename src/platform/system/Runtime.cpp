/*
 * Drives the shared Loop and the stage in a fixed order: posted tasks, then timers, then the frame
 * tick. Construction and destruction both reset that Loop, so one Runtime's pending work does not
 * reach the next.
 */
#include "platform/system/Runtime.h"

#include "platform/scene/Loop.h"

namespace platform {

Runtime::Runtime(double width, double height, bool virtualClock)
    : stage_(std::make_shared<Stage>(width, height)) {
    Loop::instance().reset();
    Loop::instance().useVirtualClock(virtualClock);
}

Runtime::~Runtime() {
    stage_->removeChildren();
    Loop::instance().reset();
}

void Runtime::turn() {
    Loop& loop = Loop::instance();
    loop.runPosted();
    loop.fireTimers();
    stage_->enterFrame();
}

void Runtime::frame() {
    Loop& loop = Loop::instance();
    // Frames fall on exact multiples of the frame time, with no drift from rounding.
    ++frames_;
    double target = base_ + static_cast<double>(frames_) * kFrameMs;
    loop.advance(target - loop.now());
    turn();
}

void Runtime::wait(double ms) {
    Loop& loop = Loop::instance();
    double end = loop.now() + ms;
    // The tiny margin keeps a frame due exactly at the end from being lost to rounding. wait(20)
    // from zero runs one frame at 16.67, then moves to 20 without a frame tick.
    while (base_ + static_cast<double>(frames_ + 1) * kFrameMs <= end + 1e-9)
        frame();
    if (end > loop.now()) {
        loop.advance(end - loop.now());
        loop.runPosted();
        loop.fireTimers();
    }
}

} // namespace platform
