#include "platform/Random.h"

#include <random>

namespace platform {

namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}
} // namespace

double Random::next() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}

void Random::seed(std::uint64_t s) {
    engine().seed(s);
}

} // namespace platform
