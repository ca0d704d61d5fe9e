#pragma once
// Hats and cymbals: six square waves at inharmonic ratios (the metallic cluster of a struck plate)
// mixed with noise, high-passed. The decay alone makes a closed hat, an open hat or a crash.
#include "tools/synth/instrument.h"

namespace synth {

struct HiHatParams {
    double decaySeconds = 0.05;
    double highPassHz = 7000.0;
    double metalMix = 0.5;  // square cluster against noise
    double pitch = 1.0;     // scales the cluster; lower for a darker ride or crash
};

class HiHat : public Instrument {
public:
    explicit HiHat(const HiHatParams& params) : _params(params) {}

    double TailSeconds() const override { return _params.decaySeconds; }
    void Render(const NoteRequest& note, std::span<float> out) const override;

private:
    HiHatParams _params;
};

}  // namespace synth
