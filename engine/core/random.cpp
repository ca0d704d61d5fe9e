#include "engine/core/random.h"

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(1u);
    return engine;
}

void Random::Seed(std::uint32_t seed) {
    Engine().seed(seed);
}

float Random::Range(float min, float max) {
    // Our own mapping rather than std::uniform_real_distribution, whose results differ between standard
    // libraries: the same seed must give the same run everywhere.
    const double unit = static_cast<double>(Engine()()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Engine()() % span));
}

}  // namespace engine
