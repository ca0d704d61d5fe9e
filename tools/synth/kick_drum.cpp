/*
 * Renders one drum hit sample by sample: a sine with falling pitch and a band-passed noise click
 * are summed, saturated and scaled by velocity. The generators and the filter are locals, so a
 * call inherits nothing from an earlier hit.
 */
#include "tools/synth/kick_drum.h"

#include <cmath>

#include "tools/synth/audio_buffer.h"
#include "tools/synth/dsp_math.h"
#include "tools/synth/noise_source.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/state_variable_filter.h"

namespace synth {
namespace {
constexpr double kClickSeconds = 0.006;
}

void KickDrum::Render(const NoteRequest& note, std::span<float> out) const {
    Oscillator body(Waveform::kSine);
    NoiseSource noise(note.seed);
    StateVariableFilter clickFilter;
    clickFilter.Set(3500.0, 0.8);
    // Dividing by tanh(drive) maps a full-scale input back to 1 for any non-zero drive: at 1.8,
    // tanh gives 0.947 and the factor is 1.056.
    const double normaliseDrive = 1.0 / std::tanh(_params.drive);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        body.SetFrequency(_params.endHz +
                          (_params.startHz - _params.endHz) * DecayLevel(t, _params.pitchDecaySeconds));
        const double tone = body.Next() * DecayLevel(t, _params.decaySeconds);
        const double click =
            clickFilter.BandPass(noise.Next()) * _params.clickMix * DecayLevel(t, kClickSeconds);
        out[i] =
            static_cast<float>(std::tanh((tone + click) * _params.drive) * normaliseDrive * note.velocity);
    }
}

}  // namespace synth
