#include "tools/synth/mastering.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/dsp_math.h"
#include "tools/synth/looped_processing.h"
#include "tools/synth/one_pole_filter.h"
#include "tools/synth/peak_limiter.h"

namespace synth {
namespace {

// Far below the lowest note of any clip (about 30 Hz) yet quick enough to settle a boom's offset.
constexpr double kDcCutoffHz = 8.0;

struct HighPass {
    OnePoleFilter filter{kDcCutoffHz};
    float Process(float input) { return filter.HighPass(input); }
};

void Scale(std::vector<float>& samples, double gain) {
    for (float& sample : samples) sample = static_cast<float>(sample * gain);
}

}  // namespace

Levels Measure(const std::vector<float>& samples) {
    Levels levels;
    if (samples.empty()) return levels;
    double sum = 0.0;
    double squares = 0.0;
    for (float sample : samples) {
        levels.peak = std::max(levels.peak, static_cast<double>(std::abs(sample)));
        sum += sample;
        squares += static_cast<double>(sample) * sample;
    }
    const auto count = static_cast<double>(samples.size());
    levels.mean = sum / count;
    levels.rms = std::sqrt(squares / count);
    return levels;
}

void RemoveDc(std::vector<float>& samples, bool looped) {
    HighPass highPass;
    samples = looped ? ProcessLooped(highPass, samples) : ProcessOnce(highPass, samples);
    if (!looped) return;
    const double mean = Measure(samples).mean;
    for (float& sample : samples) sample = static_cast<float>(sample - mean);
}

void NormalisePeak(std::vector<float>& samples, double peakDecibels) {
    const double peak = Measure(samples).peak;
    if (peak <= 0.0) return;
    Scale(samples, DecibelsToGain(peakDecibels) / peak);
}

void FadeEdges(std::vector<float>& samples, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t size = samples.size();
    const std::size_t fadeIn = std::min(size, SecondsToFrames(fadeInSeconds));
    const std::size_t fadeOut = std::min(size, SecondsToFrames(fadeOutSeconds));
    for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    // The last sample gets weight 0, so the clip ends exactly at silence.
    for (std::size_t i = 0; i < fadeOut; ++i) {
        samples[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
}

void TrimSilentTail(std::vector<float>& samples, double thresholdDecibels) {
    const double threshold = Measure(samples).peak * DecibelsToGain(thresholdDecibels);
    std::size_t last = samples.size();
    while (last > 0 && std::abs(samples[last - 1]) < threshold) --last;
    // A margin of 20 ms leaves room for the fade-out over the quietest part.
    samples.resize(std::min(samples.size(), last + SecondsToFrames(0.02)));
}

void MasterEffect(AudioBuffer& clip) {
    RemoveDc(clip.samples, false);
    // A millisecond of fade-in keeps the attack crisp but avoids a click from a non-zero first sample.
    // Fading first lets the peak be measured on what is actually written.
    FadeEdges(clip.samples, 0.001, 0.01);
    NormalisePeak(clip.samples, kEffectPeakDecibels);
}

void MasterLoopedEffect(AudioBuffer& clip) {
    RemoveDc(clip.samples, true);
    NormalisePeak(clip.samples, kEffectPeakDecibels);
}

void MasterMusicLoop(AudioBuffer& clip) {
    RemoveDc(clip.samples, true);
    const double target = DecibelsToGain(kMusicRmsDecibels);
    PeakLimiterParams limiter;
    limiter.ceiling = static_cast<float>(DecibelsToGain(kMusicPeakDecibels));
    limiter.looped = true;
    // Limiting lowers the loudness a little, so bring it up again until it settles near the target.
    for (int round = 0; round < 4; ++round) {
        const double rms = Measure(clip.samples).rms;
        if (rms <= 0.0) return;
        Scale(clip.samples, target / rms);
        LimitPeaks(clip.samples, limiter);
        if (std::abs(GainToDecibels(Measure(clip.samples).rms / target)) < 0.1) break;
    }
}

}  // namespace synth
