#include "tools/synth/adsr_envelope.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/audio_buffer.h"

namespace synth {
namespace {

// Decay and release are exponential, like a real string or capacitor; the coefficient brings the
// level to about 1/1000 of its distance (-60 dB) over the given time.
double ExponentialCoefficient(double seconds) {
    const double frames = std::max(1.0, seconds * kSampleRate);
    return std::exp(std::log(0.001) / frames);
}

// Below this the release counts as finished: -80 dB is inaudible under any mix.
constexpr double kSilence = 1e-4;

}  // namespace

AdsrEnvelope::AdsrEnvelope(const AdsrParams& params)
    : _params(params),
      _attackStep(1.0 / std::max(1.0, params.attackSeconds * kSampleRate)),
      _decayCoefficient(ExponentialCoefficient(params.decaySeconds)),
      _releaseCoefficient(ExponentialCoefficient(params.releaseSeconds)) {}

void AdsrEnvelope::Release() {
    if (_stage != Stage::kDone) _stage = Stage::kRelease;
}

float AdsrEnvelope::Next() {
    const double out = _level;
    switch (_stage) {
        case Stage::kAttack:
            // A linear attack sounds snappier than an exponential one at the same length.
            _level += _attackStep;
            if (_level >= 1.0) {
                _level = 1.0;
                _stage = Stage::kDecay;
            }
            break;
        case Stage::kDecay:
            _level = _params.sustainLevel + (_level - _params.sustainLevel) * _decayCoefficient;
            if (_level - _params.sustainLevel < kSilence) {
                _level = _params.sustainLevel;
                _stage = Stage::kSustain;
            }
            break;
        case Stage::kSustain:
            break;
        case Stage::kRelease:
            _level *= _releaseCoefficient;
            if (_level < kSilence) {
                _level = 0.0;
                _stage = Stage::kDone;
            }
            break;
        case Stage::kDone:
            break;
    }
    return static_cast<float>(out);
}

}  // namespace synth
