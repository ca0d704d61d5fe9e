#pragma once
// White noise from a fixed-seed xorshift generator. The standard library's distributions may differ
// between library versions; this one yields the same clips on every machine and compiler.
#include <cstdint>

namespace synth {

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed);

    // Uniform from -1 to 1.
    float Next();
    // Uniform from 0 to 1.
    float NextUnit();

private:
    std::uint32_t _state;
};

}  // namespace synth
