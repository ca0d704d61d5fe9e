#include "tools/synth/reverb.h"

#include <algorithm>
#include <array>

#include "tools/synth/audio_buffer.h"

namespace synth {
namespace {

// Mutually prime delay lengths (in samples at 44.1 kHz) so the combs' echoes do not line up into a
// metallic flutter.
constexpr std::array<std::size_t, 8> kCombFrames = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpassFrames = {556, 441, 341, 225};
constexpr float kAllpassFeedback = 0.5f;
// Eight combs at high feedback sum to a large level; this brings the tail back near the input level.
constexpr float kInputGain = 0.03f;

}  // namespace

Reverb::Reverb(const ReverbParams& params)
    : _preDelay(std::max<std::size_t>(1, SecondsToFrames(params.preDelaySeconds)), 0.0f),
      _feedback(static_cast<float>(0.7 + 0.28 * std::clamp(params.roomSize, 0.0, 1.0))),
      _damping(static_cast<float>(0.4 * std::clamp(params.damping, 0.0, 1.0))) {
    for (std::size_t frames : kCombFrames) _combs.push_back(Comb{std::vector<float>(frames, 0.0f)});
    for (std::size_t frames : kAllpassFrames) _allpasses.push_back(Allpass{std::vector<float>(frames, 0.0f)});
}

float Reverb::Process(float input) {
    const float delayed = _preDelay[_preDelayIndex];
    _preDelay[_preDelayIndex] = input;
    _preDelayIndex = (_preDelayIndex + 1) % _preDelay.size();

    const float feed = delayed * kInputGain;
    float sum = 0.0f;
    for (Comb& comb : _combs) {
        const float out = comb.line[comb.index];
        comb.damped = out * (1.0f - _damping) + comb.damped * _damping;
        comb.line[comb.index] = feed + comb.damped * _feedback;
        comb.index = (comb.index + 1) % comb.line.size();
        sum += out;
    }
    for (Allpass& allpass : _allpasses) {
        const float buffered = allpass.line[allpass.index];
        allpass.line[allpass.index] = sum + buffered * kAllpassFeedback;
        allpass.index = (allpass.index + 1) % allpass.line.size();
        sum = buffered - sum;
    }
    return sum;
}

}  // namespace synth
