#pragma once
// The chord bed: several detuned saws per note (the chorus of a string section) under a low-pass that
// drifts slowly, with a slow attack and a long release so chord changes blend instead of cutting.
#include "tools/synth/adsr_envelope.h"
#include "tools/synth/instrument.h"

namespace synth {

struct PadParams {
    int voices = 3;
    double detuneCents = 11.0;  // spread between the outermost voices
    double triangleMix = 0.3;   // a triangle an octave down rounds the chord
    double cutoffHz = 1400.0;
    double cutoffDriftHz = 400.0;
    double driftRateHz = 0.23;
    double resonance = 0.7;
    AdsrParams amp{0.35, 0.6, 0.85, 0.9};
};

class PadInstrument : public Instrument {
public:
    explicit PadInstrument(const PadParams& params) : _params(params) {}

    double TailSeconds() const override { return _params.amp.releaseSeconds; }
    void Render(const NoteRequest& note, std::span<float> out) const override;

private:
    PadParams _params;
};

}  // namespace synth
