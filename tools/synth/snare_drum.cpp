/*
 * Mixes two decaying sines with filtered, decaying noise and saturates the sum. The generators are
 * created anew for each hit and the noise is seeded from the note, so equal requests give equal
 * samples. The gate length is not read: a hit rings by its own decay times, however long the note
 * is written.
 */
#include "tools/synth/snare_drum.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/audio_buffer.h"
#include "tools/synth/dsp_math.h"
#include "tools/synth/noise_source.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/state_variable_filter.h"

namespace synth {

void SnareDrum::Render(const NoteRequest& note, std::span<float> out) const {
    // The second head mode sits at the ratio of a struck membrane's first overtone.
    Oscillator head(Waveform::kSine);
    // A phase of 0.25 starts this sine at its peak, while the head starts at zero.
    Oscillator overtone(Waveform::kSine, 0.25);
    NoiseSource noise(note.seed);
    StateVariableFilter highPass;
    highPass.Set(_params.noiseHighPassHz, 0.7);
    StateVariableFilter tone;
    tone.Set(2500.0 + 7000.0 * std::clamp(_params.brightness, 0.0, 1.0), 0.6);
    // Scales the curve so that a mix of 1 comes out as 1 again: at drive 2, tanh(2) is about 0.964
    // and the factor about 1.037. The floor of 0.1 avoids dividing by zero when drive is 0.
    const double normaliseDrive = 1.0 / std::tanh(std::max(0.1, _params.drive));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The head's pitch bends down a little after the strike.
        const double bend = 1.0 + 0.4 * DecayLevel(t, 0.03);
        // Retuning changes only the phase step, so the pitch can bend on every frame without a
        // jump in the wave.
        head.SetFrequency(_params.toneHz * bend);
        overtone.SetFrequency(_params.toneHz * 1.59 * bend);
        const double drum = (head.Next() + 0.5 * overtone.Next()) * DecayLevel(t, _params.toneDecaySeconds);
        const double wires =
            tone.LowPass(highPass.HighPass(noise.Next())) * DecayLevel(t, _params.noiseDecaySeconds);
        out[i] = static_cast<float>(std::tanh((0.6 * drum + _params.noiseMix * wires) * _params.drive) *
                                    normaliseDrive * note.velocity);
    }
}

}  // namespace synth
