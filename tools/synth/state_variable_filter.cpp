/*
 * Set turns cutoff and resonance into coefficients; Process then advances two integrator states by
 * one sample and yields all three outputs. Set leaves those states alone, so retuning mid-note
 * keeps the signal continuous.
 */
#include "tools/synth/state_variable_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/audio_buffer.h"

namespace synth {

void StateVariableFilter::Set(double cutoffHz, double resonance) {
    // Keep the cutoff below Nyquist, where the prewarped tangent goes to infinity.
    const double cutoff = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    const double g = std::tan(std::numbers::pi * cutoff / kSampleRate);
    // Damping is inverse resonance: 4 gives 0.25, and anything below 0.5 gives 2.
    _k = 1.0 / std::max(0.5, resonance);
    _a1 = 1.0 / (1.0 + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

StateVariableFilter::Output StateVariableFilter::Process(float input) {
    const double v0 = input;
    const double v3 = v0 - _ic2;
    const double v1 = _a1 * _ic1 + _a2 * v3;
    const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    // Both states update only after v1 and v2 have used the old values.
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(v0 - _k * v1 - v2)};
}

}  // namespace synth
