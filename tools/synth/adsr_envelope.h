#pragma once
// The attack-decay-sustain-release envelope that shapes loudness and filter sweeps of a note.
namespace synth {

struct AdsrParams {
    double attackSeconds = 0.005;
    double decaySeconds = 0.1;
    double sustainLevel = 0.7;
    double releaseSeconds = 0.1;
};

class AdsrEnvelope {
public:
    explicit AdsrEnvelope(const AdsrParams& params);

    // Starts the release from whatever level the envelope has reached, so a short note that is let go
    // during its attack fades out without a jump.
    void Release();
    bool Finished() const { return _stage == Stage::kDone; }

    // The level for the current sample (0 to 1), then advances one sample.
    float Next();

private:
    enum class Stage { kAttack, kDecay, kSustain, kRelease, kDone };

    AdsrParams _params;
    Stage _stage = Stage::kAttack;
    double _level = 0.0;
    double _attackStep;
    double _decayCoefficient;
    double _releaseCoefficient;
};

}  // namespace synth
