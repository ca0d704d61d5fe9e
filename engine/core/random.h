#pragma once
// The one random source of the whole game. Seeded once at start (the host's --seed), so a scripted run
// repeats exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // A float from min to max, both ends included.
    static float Range(float min, float max);
    // An integer from min up to but not including max; min when the range is empty.
    static int Range(int min, int max);
    // A float from 0 to 1, both ends included.
    static float Value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937& Engine();
};

}  // namespace engine
