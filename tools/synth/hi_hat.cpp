/*
 * Renders a note as pulse oscillators mixed with noise, sent through two high-pass stages in
 * series and shaped by a decay. Oscillators, noise and filters are built anew in each call, so
 * notes share no state. The note's frequency and gate are ignored: the decay starts at once,
 * however long the key is held.
 */
#include "tools/synth/hi_hat.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/synth/audio_buffer.h"
#include "tools/synth/dsp_math.h"
#include "tools/synth/noise_source.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/state_variable_filter.h"

namespace synth {
namespace {
// Ratios with no simple relation to each other, so the cluster has no pitch.
constexpr std::array<double, 6> kMetalHz = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
// At pitch 1 the highest oscillator runs at 1360 Hz, far below the default 7000 Hz cutoff, so
// mostly overtones get through.
constexpr double kMetalScale = 1.7;
}  // namespace

void HiHat::Render(const NoteRequest& note, std::span<float> out) const {
    NoiseSource noise(note.seed);
    std::array<Oscillator, kMetalHz.size()> metal = {
        Oscillator(Waveform::kPulse, 0.1), Oscillator(Waveform::kPulse, 0.3),
        Oscillator(Waveform::kPulse, 0.5), Oscillator(Waveform::kPulse, 0.7),
        Oscillator(Waveform::kPulse, 0.2), Oscillator(Waveform::kPulse, 0.9)};
    for (std::size_t k = 0; k < metal.size(); ++k)
        metal[k].SetFrequency(kMetalHz[k] * kMetalScale * _params.pitch);
    StateVariableFilter highPass;
    highPass.Set(_params.highPassHz, 0.9);
    StateVariableFilter secondStage;
    secondStage.Set(_params.highPassHz, 0.6);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double cluster = 0.0;
        for (Oscillator& oscillator : metal) cluster += oscillator.Next();
        // The 6.0 averages the cluster and must match the size of kMetalHz.
        const double raw = _params.metalMix * cluster / 6.0 + (1.0 - _params.metalMix) * noise.Next();
        const float bright = secondStage.HighPass(highPass.HighPass(static_cast<float>(raw)));
        // A 1 ms attack keeps the steep filter from ringing at the very first sample.
        const double attack = std::min(1.0, t / 0.001);
        out[i] = static_cast<float>(bright * DecayLevel(t, _params.decaySeconds) * attack * note.velocity);
    }
}

}  // namespace synth
