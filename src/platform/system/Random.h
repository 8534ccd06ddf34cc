#pragma once

#include <cstdint>

namespace platform {

// The one source of random numbers of the app, seedable so that runs can be replayed.
class Random {
  public:
    // A number in [0, 1): the 53 high bits of one 64-bit Mersenne Twister draw times 2^-53, the
    // same for a seed on every platform.
    static double next();
    static void seed(std::uint64_t s);
};

} // namespace platform
