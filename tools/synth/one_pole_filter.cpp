/*
 * Moves a stored level a fixed fraction of the way towards each input sample; changing the cutoff
 * alters that fraction and keeps the level.
 */
#include "tools/synth/one_pole_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/audio_buffer.h"

namespace synth {

OnePoleFilter::OnePoleFilter(double cutoffHz) {
    SetCutoff(cutoffHz);
}

void OnePoleFilter::SetCutoff(double cutoffHz) {
    // The limits hold the coefficient strictly between 0 and 1, so a step moves towards the input
    // without overshooting.
    const double cutoff = std::clamp(cutoffHz, 1.0, kSampleRate * 0.49);
    _coefficient = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / kSampleRate);
}

float OnePoleFilter::LowPass(float input) {
    _state += _coefficient * (input - _state);
    return static_cast<float>(_state);
}

}  // namespace synth
