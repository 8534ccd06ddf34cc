#include "platform/system/Random.h"

#include <random>

namespace platform {

namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}
} // namespace

// The 53 high bits of one draw, as the fraction of a double: the engine's sequence is fixed by the
// standard, so a seed gives the same numbers with every standard library, which the distributions
// of <random> do not promise.
double Random::next() {
    return static_cast<double>(engine()() >> 11) * 0x1.0p-53;
}

void Random::seed(std::uint64_t s) {
    engine().seed(s);
}

} // namespace platform
