#pragma once

namespace platform {

// Whether drawing keeps what does not change between frames: laid-out text, artwork rasterised
// per scale, and cached pictures of subtrees. Always on in the app; the benchmark switches it
// off to measure a naive redraw against the real one.
class RenderCaches {
  public:
    static bool enabled() { return on(); }
    static void setEnabled(bool value) { on() = value; }

  private:
    static bool& on() {
        static bool value = true;
        return value;
    }
};

} // namespace platform
