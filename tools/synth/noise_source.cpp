#include "tools/synth/noise_source.h"

namespace synth {

// xorshift32 is stuck at zero forever, so a zero seed is replaced by a fixed odd constant.
NoiseSource::NoiseSource(std::uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {
    // Scramble the seed so that neighbouring seeds (note counters) do not start with similar values.
    for (int i = 0; i < 4; ++i) NextUnit();
}

float NoiseSource::NextUnit() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state >> 8) * (1.0f / 16777216.0f);
}

float NoiseSource::Next() {
    return NextUnit() * 2.0f - 1.0f;
}

}  // namespace synth
