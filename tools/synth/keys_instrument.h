#pragma once
// Two-operator FM keys: a sine carrier whose phase is bent by a second sine. The bending (the index)
// is strongest at the strike and fades, so the tone starts bright and mellows like an electric piano;
// an inharmonic ratio turns the same voice into a bell or music box.
#include "tools/synth/instrument.h"

namespace synth {

struct KeysParams {
    double modulatorRatio = 1.0;
    double indexAtStrike = 2.2;
    double indexSustain = 0.35;
    double indexDecaySeconds = 0.5;
    double ampDecaySeconds = 2.5;  // to -60 dB while held, like a struck tine
    double releaseSeconds = 0.25;
    // A short, high, inharmonic partial at the attack: the "tine" or "ping" of the hammer.
    double tineRatio = 14.0;
    double tineMix = 0.12;
    double tineDecaySeconds = 0.08;
    double attackSeconds = 0.002;
};

class KeysInstrument : public Instrument {
public:
    explicit KeysInstrument(const KeysParams& params) : _params(params) {}

    double TailSeconds() const override { return _params.releaseSeconds; }
    void Render(const NoteRequest& note, std::span<float> out) const override;

private:
    KeysParams _params;
};

}  // namespace synth
