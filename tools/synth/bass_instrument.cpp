#include "tools/synth/bass_instrument.h"

#include <cmath>

#include "tools/synth/audio_buffer.h"
#include "tools/synth/dsp_math.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/state_variable_filter.h"

namespace synth {
namespace {
// The filter cutoff is recomputed every few samples: the sweep is smooth at this rate and the
// tangent in the filter's set-up is the costliest part of a voice.
constexpr std::size_t kControlFrames = 16;
}  // namespace

void BassInstrument::Render(const NoteRequest& note, std::span<float> out) const {
    Oscillator saw(Waveform::kSaw);
    Oscillator square(Waveform::kPulse, 0.25);
    Oscillator sub(Waveform::kSine);
    saw.SetFrequency(note.frequency);
    square.SetFrequency(note.frequency);
    sub.SetFrequency(note.frequency * 0.5);
    StateVariableFilter filter;
    AdsrEnvelope amp(_params.amp);
    const double normaliseDrive = 1.0 / std::tanh(_params.drive);

    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i == note.gateFrames) amp.Release();
        if (i % kControlFrames == 0) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double sweep =
                _params.envelopeHz * note.velocity * DecayLevel(t, _params.filterDecaySeconds);
            filter.Set(_params.cutoffHz + sweep, _params.resonance);
        }
        const double raw = _params.sawMix * saw.Next() + _params.squareMix * square.Next();
        const double filtered = filter.LowPass(static_cast<float>(raw));
        const double body =
            std::tanh(filtered * _params.drive) * normaliseDrive + _params.subMix * sub.Next();
        out[i] = static_cast<float>(body * amp.Next() * note.velocity);
    }
}

}  // namespace synth
