/*
 * Renders one note by bending a shared pitch with vibrato, feeding it to a pulse, two saws and a
 * triangle, and passing their mix through a low-pass filter and an amplitude envelope. Velocity
 * acts twice, on the filter sweep and on the final level.
 */
#include "tools/synth/lead_instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/audio_buffer.h"
#include "tools/synth/dsp_math.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/state_variable_filter.h"

namespace synth {
namespace {
// The cutoff is updated once per this many samples. Sample 0 is included, so the filter is set
// before its first use.
constexpr std::size_t kControlFrames = 16;
// The vibrato grows to full depth over this long after its delay, instead of switching on.
constexpr double kVibratoFadeSeconds = 0.25;
}  // namespace

void LeadInstrument::Render(const NoteRequest& note, std::span<float> out) const {
    Oscillator pulse(Waveform::kPulse);
    Oscillator saw(Waveform::kSaw, 0.0);
    Oscillator sawDetuned(Waveform::kSaw, 0.37);
    Oscillator triangle(Waveform::kTriangle);
    Oscillator vibrato(Waveform::kSine);
    Oscillator pwm(Waveform::kSine);
    vibrato.SetFrequency(_params.vibratoRateHz);
    pwm.SetFrequency(_params.pwmRateHz);
    StateVariableFilter filter;
    AdsrEnvelope amp(_params.amp);
    const double detuneRatio = std::exp2(_params.detuneCents / 1200.0);
    // Doubling the saw adds level; halving each copy keeps the mix settings comparable.
    const double sawGain = _params.sawMix * 0.5;

    for (std::size_t i = 0; i < out.size(); ++i) {
        // The release starts only if the loop reaches gateFrames, so the buffer must run past the
        // gate for the note to fade.
        if (i == note.gateFrames) amp.Release();
        const double t = static_cast<double>(i) / kSampleRate;
        // With a delay of 0.2 s, the clamp gives 0 up to 0.2 s, 0.5 at 0.325 s and 1 from 0.45 s
        // on.
        const double vibratoAmount =
            std::clamp((t - _params.vibratoDelaySeconds) / kVibratoFadeSeconds, 0.0, 1.0) *
            _params.vibratoSemitones;
        const double frequency = note.frequency * std::exp2(vibratoAmount * vibrato.Next() / 12.0);
        pulse.SetFrequency(frequency);
        saw.SetFrequency(frequency);
        sawDetuned.SetFrequency(frequency * detuneRatio);
        triangle.SetFrequency(frequency);
        pulse.SetPulseWidth(_params.pulseWidth + _params.pwmDepth * pwm.Next());
        if (i % kControlFrames == 0) {
            const double sweep =
                _params.envelopeHz * note.velocity * DecayLevel(t, _params.filterDecaySeconds);
            filter.Set(_params.cutoffHz + sweep, _params.resonance);
        }
        const double raw = _params.pulseMix * pulse.Next() + sawGain * (saw.Next() + sawDetuned.Next()) +
                           _params.triangleMix * triangle.Next();
        out[i] = filter.LowPass(static_cast<float>(raw)) * amp.Next() * note.velocity;
    }
}

}  // namespace synth
