/*
 * Sums voices as floats and writes the result as 16-bit samples under a ceiling. Each block takes
 * any number of Accumulate calls, then one Render, which also clears the frames it wrote. The gain
 * carries over between blocks, so recovery continues across them. Until Resize has run, both do
 * nothing.
 */
#include "engine/audio/master_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void MasterLimiter::Resize(int maxFrames, int channels, int frequency) {
    _maxFrames = std::max(maxFrames, 0);
    _channels = std::max(channels, 1);
    _sum.assign(static_cast<size_t>(_maxFrames) * _channels, 0.0f);
    _gain = 1;
    // The per-frame root of the per-second factor: after frequency frames the steps multiply to 8,
    // taking a gain of 0.125 back to 1.
    _releaseStep = std::pow(kReleasePerSecond, 1.0f / static_cast<float>(std::max(frequency, 1)));
}

void MasterLimiter::Accumulate(const std::int16_t* samples, int offset, int frames, float gain) {
    if (offset < 0 || offset >= _maxFrames) return;
    frames = std::min(frames, _maxFrames - offset);
    float* sum = _sum.data() + static_cast<std::ptrdiff_t>(offset) * _channels;
    const int count = frames * _channels;
    for (int i = 0; i < count; ++i) sum[i] += static_cast<float>(samples[i]) * gain;
}

void MasterLimiter::Render(std::int16_t* out, int frames) {
    frames = std::min(frames, _maxFrames);
    constexpr float kFullScale = 32767.0f;
    const float ceiling = kCeiling * kFullScale;
    for (int f = 0; f < frames; ++f) {
        float* frame = _sum.data() + static_cast<std::ptrdiff_t>(f) * _channels;
        float peak = 0;
        for (int c = 0; c < _channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        // Instant attack: the gain never lets this frame pass the ceiling. Slow release after it.
        _gain = std::min(1.0f, _gain * _releaseStep);
        // Two voices at 30000 sum to 60000; with the ceiling near 29195 the gain drops to about
        // 0.487.
        if (peak * _gain > ceiling) _gain = ceiling / peak;
        for (int c = 0; c < _channels; ++c) {
            const float value = std::clamp(frame[c] * _gain, -kFullScale, kFullScale);
            out[f * _channels + c] = static_cast<std::int16_t>(std::lround(value));
            frame[c] = 0;
        }
    }
}

}  // namespace engine
