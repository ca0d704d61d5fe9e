#pragma once
// The melody voice: a mix of pulse, saw and triangle with delayed vibrato (held notes start straight
// and begin to sing, as a player would do), slow pulse-width movement and a filter that opens on the
// attack. Presets range from a bright chiptune square to a soft flute-like triangle.
#include "tools/synth/adsr_envelope.h"
#include "tools/synth/instrument.h"

namespace synth {

struct LeadParams {
    double pulseMix = 0.6;
    double sawMix = 0.4;
    double triangleMix = 0.0;
    double pulseWidth = 0.35;
    double pwmDepth = 0.1;  // how far the width swings
    double pwmRateHz = 0.7;
    double detuneCents = 7.0;  // the saw is doubled, detuned by this much, for width
    double vibratoSemitones = 0.2;
    double vibratoRateHz = 5.5;
    double vibratoDelaySeconds = 0.2;
    double cutoffHz = 2400.0;
    double envelopeHz = 3500.0;
    double filterDecaySeconds = 0.3;
    double resonance = 0.9;
    AdsrParams amp{0.006, 0.25, 0.75, 0.12};
};

class LeadInstrument : public Instrument {
public:
    explicit LeadInstrument(const LeadParams& params) : _params(params) {}

    double TailSeconds() const override { return _params.amp.releaseSeconds; }
    void Render(const NoteRequest& note, std::span<float> out) const override;

private:
    LeadParams _params;
};

}  // namespace synth
