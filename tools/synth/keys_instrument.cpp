#include "tools/synth/keys_instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/audio_buffer.h"
#include "tools/synth/dsp_math.h"
#include "tools/synth/oscillator.h"

namespace synth {

void KeysInstrument::Render(const NoteRequest& note, std::span<float> out) const {
    Oscillator carrier(Waveform::kSine);
    Oscillator modulator(Waveform::kSine);
    Oscillator tine(Waveform::kSine);
    carrier.SetFrequency(note.frequency);
    modulator.SetFrequency(note.frequency * _params.modulatorRatio);
    // Keep the tine below Nyquist on the highest notes.
    tine.SetFrequency(std::min(note.frequency * _params.tineRatio, kSampleRate * 0.45));
    const double ampDecay = DecayCoefficient(_params.ampDecaySeconds);
    const double releaseDecay = DecayCoefficient(_params.releaseSeconds);
    const double indexDecay = DecayCoefficient(_params.indexDecaySeconds);
    const double tineDecay = DecayCoefficient(_params.tineDecaySeconds);
    const double attackStep = 1.0 / std::max(1.0, _params.attackSeconds * kSampleRate);
    // Harder strikes bend the tone more: brighter, as on a real electric piano.
    const double indexRange = (_params.indexAtStrike - _params.indexSustain) * (0.5 + 0.5 * note.velocity);

    double level = 1.0;
    double attack = 0.0;
    double indexEnvelope = 1.0;
    double tineLevel = _params.tineMix * note.velocity;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double index = _params.indexSustain + indexRange * indexEnvelope;
        const double bend = index * modulator.Next();
        // Phase modulation: the modulator is added to the carrier's phase, not its frequency, so the
        // pitch stays true however strong the index.
        const double tone = std::sin(2.0 * std::numbers::pi * carrier.Phase() + bend);
        carrier.Next();
        attack = std::min(1.0, attack + attackStep);
        out[i] = static_cast<float>((tone * level + tineLevel * tine.Next()) * attack * note.velocity);
        level *= i < note.gateFrames ? ampDecay : releaseDecay;
        indexEnvelope *= indexDecay;
        tineLevel *= tineDecay;
    }
}

}  // namespace synth
