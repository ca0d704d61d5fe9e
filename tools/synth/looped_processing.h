#pragma once
// Running an effect over a loop so that the loop seam is inaudible: the effect first runs over the
// loop (repeatedly, for short loops) to pick up the state the end of the loop leaves behind, and only
// the pass after that is kept. So a reverb tail or echo from the last bar rings on into the first
// bar exactly as it will when the game plays the clip in a loop.
#include <cstddef>
#include <vector>

#include "tools/synth/audio_buffer.h"

namespace synth {

// Priming must cover the longest tail of any effect we use (reverb and echoes die within seconds).
inline constexpr double kLoopPrimingSeconds = 8.0;

template <typename Effect>
std::vector<float> ProcessLooped(Effect& effect, const std::vector<float>& input) {
    std::vector<float> output(input.size(), 0.0f);
    if (input.empty()) return output;
    const double loopSeconds = static_cast<double>(input.size()) / kSampleRate;
    const int primingPasses = 1 + static_cast<int>(kLoopPrimingSeconds / loopSeconds);
    for (int pass = 0; pass < primingPasses; ++pass) {
        for (float sample : input) effect.Process(sample);
    }
    for (std::size_t i = 0; i < input.size(); ++i) output[i] = effect.Process(input[i]);
    return output;
}

template <typename Effect>
std::vector<float> ProcessOnce(Effect& effect, const std::vector<float>& input) {
    std::vector<float> output(input.size(), 0.0f);
    for (std::size_t i = 0; i < input.size(); ++i) output[i] = effect.Process(input[i]);
    return output;
}

}  // namespace synth
