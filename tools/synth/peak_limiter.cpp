#include "tools/synth/peak_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>

#include "tools/synth/audio_buffer.h"

namespace synth {
namespace {

// The sample at `index`, which may lie before the start or past the end: a loop wraps round, a
// one-shot clip repeats its edge values.
float At(const std::vector<float>& values, long index, bool looped) {
    const long size = static_cast<long>(values.size());
    if (looped) return values[static_cast<std::size_t>(((index % size) + size) % size)];
    return values[static_cast<std::size_t>(std::clamp(index, 0L, size - 1))];
}

// Minimum of each window [i - radius, i + radius], in linear time with a monotonic queue.
std::vector<float> WindowMinimum(const std::vector<float>& values, long radius, bool looped) {
    const long size = static_cast<long>(values.size());
    std::vector<float> result(values.size());
    std::deque<std::pair<long, float>> queue;
    for (long i = -radius; i < size + radius; ++i) {
        const float value = At(values, i, looped);
        while (!queue.empty() && queue.back().second >= value) queue.pop_back();
        queue.emplace_back(i, value);
        const long centre = i - radius;
        if (centre < 0) continue;
        while (queue.front().first < centre - radius) queue.pop_front();
        result[static_cast<std::size_t>(centre)] = queue.front().second;
    }
    return result;
}

// Mean of each window [i - radius, i + radius] with a running sum.
std::vector<float> WindowMean(const std::vector<float>& values, long radius, bool looped) {
    const long size = static_cast<long>(values.size());
    std::vector<float> result(values.size());
    double sum = 0.0;
    for (long i = -radius; i <= radius; ++i) sum += At(values, i, looped);
    const double width = static_cast<double>(2 * radius + 1);
    for (long i = 0; i < size; ++i) {
        result[static_cast<std::size_t>(i)] = static_cast<float>(sum / width);
        sum += At(values, i + radius + 1, looped) - At(values, i - radius, looped);
    }
    return result;
}

}  // namespace

void LimitPeaks(std::vector<float>& samples, const PeakLimiterParams& params) {
    if (samples.empty()) return;
    const long radius = std::max<long>(1, static_cast<long>(SecondsToFrames(params.lookAheadSeconds)));

    // The gain each sample needs on its own.
    std::vector<float> needed(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float magnitude = std::abs(samples[i]);
        needed[i] = magnitude > params.ceiling ? params.ceiling / magnitude : 1.0f;
    }
    // Every window mean that covers a peak averages only values no larger than that peak's gain, so
    // smoothing after the minimum never lets a peak through, yet the gain ramps instead of stepping.
    const std::vector<float> smooth =
        WindowMean(WindowMinimum(needed, radius, params.looped), radius, params.looped);

    // The gain may fall at once (the ramp above already prepared it) but rises back only over the
    // release time, so the limiter does not pump with every cycle of a bass note.
    const double rise = 1.0 - std::exp(-1.0 / std::max(1.0, params.releaseSeconds * kSampleRate));
    double gain = 1.0;
    const int passes = params.looped ? 2 : 1;  // the first pass of a loop only finds the gain at the seam
    for (int pass = 0; pass < passes; ++pass) {
        const bool apply = pass == passes - 1;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            gain = std::min<double>(smooth[i], gain + (1.0 - gain) * rise);
            if (apply) samples[i] = static_cast<float>(samples[i] * gain);
        }
    }
    // Float rounding in the ramps can leave a sample a hair above the ceiling.
    for (float& sample : samples) sample = std::clamp(sample, -params.ceiling, params.ceiling);
}

}  // namespace synth
