#pragma once

#include "platform/scene/Events.h"
#include "platform/scene/Node.h"
#include "platform/scene/Stage.h"
#include "platform/system/Runtime.h"

#include <stdexcept>
#include <string>

// One finger on the stage of a headless run, for in-process tests: press a node, move in steps
// with frames in between, lift, drag from a node to a point over a time, wait on the clock; and
// the keyboard under it, which types text and presses keys into whatever has the focus.
namespace testing_support {

class Finger {
  public:
    explicit Finger(platform::Runtime& rt) : stage_(rt.stage()), rt_(&rt) {}
    // A finger on a stage without a clock: its moves come one after the other with no time
    // between them, and it cannot wait.
    explicit Finger(platform::Stage& stage) : stage_(stage) {}

    // The centre of a node's box on the stage.
    static platform::Point centreOf(const platform::Node& node) {
        platform::Rect b = node.getBounds(nullptr);
        return {b.x + b.w / 2, b.y + b.h / 2};
    }

    void pressAt(platform::Point p) {
        at_ = p;
        stage_.pointerDown(p.x, p.y);
    }
    void press(const platform::Node& node) { pressAt(centreOf(node)); }
    // Moves to the point in equal steps spread over the time, a frame after each step.
    void moveTo(platform::Point p, int steps = 5, double ms = 100) {
        platform::Point from = at_;
        for (int i = 1; i <= steps; ++i) {
            double t = static_cast<double>(i) / steps;
            at_ = {from.x + (p.x - from.x) * t, from.y + (p.y - from.y) * t};
            stage_.pointerMove(at_.x, at_.y);
            if (rt_) rt_->wait(ms / steps);
        }
    }
    void release() { stage_.pointerUp(at_.x, at_.y); }
    void tapAt(platform::Point p) {
        pressAt(p);
        release();
    }
    void tap(const platform::Node& node) {
        press(node);
        release();
    }
    void dragTo(const platform::Node& from, platform::Point to, double ms = 300, int steps = 10) {
        press(from);
        moveTo(to, steps, ms);
        release();
    }
    void wait(double ms) {
        if (!rt_) throw std::logic_error("a finger on a stage without a clock cannot wait");
        rt_->wait(ms);
    }
    platform::Point position() const { return at_; }

    // Text typed on the keyboard (UTF-8, as the platform hands it over): one piece of input to the
    // focused field, with no frame in between.
    void type(const std::string& utf8) { stage_.textInput(utf8); }
    // One key pressed (and let go): Backspace, Enter, an arrow, or a key of the phone such as Back.
    void key(platform::Key k) { stage_.keyDown(k); }

  private:
    platform::Stage& stage_;
    platform::Runtime* rt_ = nullptr;
    platform::Point at_;
};

} // namespace testing_support
