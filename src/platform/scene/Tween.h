#pragma once

#include <functional>
#include <memory>

namespace platform {

class Node;

enum class TweenProperty { X, Y, Width, Height, ScaleX, ScaleY, Alpha };
enum class Ease { Linear, InOutQuad, OutQuad };

// Animates one numeric property of a node to a target over a duration, on the app's clock,
// one step per frame tick. The tween belongs to its node: it dies with it and then never calls
// back. It ends exactly on its target and then calls back once.
class Tween {
  public:
    static std::shared_ptr<Tween> to(Node& node, TweenProperty property, double target, double durationMs,
                                     std::function<void()> onComplete = {}, Ease ease = Ease::InOutQuad);

    Tween(Node& node, TweenProperty property, double target, double durationMs,
          std::function<void()> onComplete, Ease ease);

    // Stops where it is, without calling back.
    void stop();
    // Called by the node as it goes: the tween stops and forgets it.
    void detach();
    bool running() const { return running_; }

    // Steps every running tween; the stage calls it once per frame tick.
    static void stepAll();
    static void registerRunning(const std::shared_ptr<Tween>& tween);

  private:
    void step(double now);
    double read() const;
    void write(double v);

    Node* node_;
    TweenProperty property_;
    double from_;
    double to_;
    double start_;
    double duration_;
    std::function<void()> onComplete_;
    Ease ease_;
    bool running_ = true;
};

} // namespace platform
