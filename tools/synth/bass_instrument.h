#pragma once
// The bass: a saw and a square through a resonant low-pass whose cutoff jumps up on every note and
// falls back (the "pluck" that lets a bass line drive), with a sine an octave below for weight that
// survives small phone speakers' loss of the lowest octave only as felt warmth.
#include "tools/synth/adsr_envelope.h"
#include "tools/synth/instrument.h"

namespace synth {

struct BassParams {
    double sawMix = 0.6;
    double squareMix = 0.4;
    double subMix = 0.5;  // sine one octave down
    double cutoffHz = 260.0;
    double envelopeHz = 1800.0;  // extra cutoff at the attack, scaled by velocity
    double filterDecaySeconds = 0.25;
    double resonance = 1.1;
    double drive = 1.4;  // soft saturation that thickens the tone
    AdsrParams amp{0.003, 0.3, 0.8, 0.06};
};

class BassInstrument : public Instrument {
public:
    explicit BassInstrument(const BassParams& params) : _params(params) {}

    double TailSeconds() const override { return _params.amp.releaseSeconds; }
    void Render(const NoteRequest& note, std::span<float> out) const override;

private:
    BassParams _params;
};

}  // namespace synth
