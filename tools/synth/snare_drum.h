#pragma once
// The snare: two detuned sines for the drum head and a burst of high-passed noise for the wires. The
// noise outlasts the tone, which is what makes it crack rather than thump.
#include "tools/synth/instrument.h"

namespace synth {

struct SnareParams {
    double toneHz = 190.0;
    double toneDecaySeconds = 0.12;
    double noiseDecaySeconds = 0.22;
    double noiseMix = 0.8;
    double noiseHighPassHz = 1400.0;
    double brightness = 0.5;  // 0 dark and soft (a rim-click feel) to 1 bright
    // Saturation rounds off the first spiky milliseconds, so the snare is loud for its body and not
    // only for a peak the limiter would have to catch.
    double drive = 2.0;
};

class SnareDrum : public Instrument {
public:
    explicit SnareDrum(const SnareParams& params) : _params(params) {}

    double TailSeconds() const override { return _params.noiseDecaySeconds; }
    void Render(const NoteRequest& note, std::span<float> out) const override;

private:
    SnareParams _params;
};

}  // namespace synth
