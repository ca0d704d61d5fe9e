#pragma once
// The bass drum: a sine whose pitch falls fast from a punchy start to a low body, a click of filtered
// noise for the beater, and soft saturation for weight.
#include "tools/synth/instrument.h"

namespace synth {

struct KickParams {
    double startHz = 170.0;
    double endHz = 48.0;
    double pitchDecaySeconds = 0.09;  // to -60 dB of the pitch drop
    double decaySeconds = 0.45;
    double clickMix = 0.35;
    double drive = 1.8;
};

class KickDrum : public Instrument {
public:
    explicit KickDrum(const KickParams& params) : _params(params) {}

    double TailSeconds() const override { return _params.decaySeconds; }
    // A drum ignores the key length and the pitch: it always rings out the same.
    void Render(const NoteRequest& note, std::span<float> out) const override;

private:
    KickParams _params;
};

}  // namespace synth
