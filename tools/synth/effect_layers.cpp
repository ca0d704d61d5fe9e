/*
 * Mixes synthesised layers into a shared sample buffer. AddTone, AddNoise and AddModes each
 * convert their times to frames, grow the buffer through MakeRoom and add on top of what is there,
 * so layers may overlap in any order. Saturate is not additive: it reshapes everything mixed so
 * far, so layers added after it stay clean of its distortion.
 */
#include "tools/synth/effect_layers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/audio_buffer.h"
#include "tools/synth/dsp_math.h"
#include "tools/synth/noise_source.h"
#include "tools/synth/state_variable_filter.h"

namespace synth {
namespace {

// Room for a layer that starts at `start` and lasts `frames`.
void MakeRoom(std::vector<float>& out, std::size_t start, std::size_t frames) {
    // Only ever grows, since a shorter layer must not cut off an earlier, longer one.
    if (out.size() < start + frames) out.resize(start + frames, 0.0f);
}

double Glide(double from, double to, double t, double sweepSeconds) {
    // Most of the movement comes early: from 110 to 42 Hz over 0.08 s, the pitch is already near
    // 44 Hz at 0.04 s.
    return to + (from - to) * DecayLevel(t, sweepSeconds);
}

double Attack(double t, double attackSeconds) {
    // An attack of zero starts at full level and avoids dividing by zero.
    return attackSeconds <= 0.0 ? 1.0 : std::min(1.0, t / attackSeconds);
}

}  // namespace

void AddTone(std::vector<float>& out, const ToneLayer& layer) {
    const std::size_t start = SecondsToFrames(layer.startSeconds);
    const std::size_t frames = SecondsToFrames(layer.attackSeconds + layer.decaySeconds);
    MakeRoom(out, start, frames);
    Oscillator oscillator(layer.waveform);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        oscillator.SetFrequency(Glide(layer.startHz, layer.endHz, t, layer.sweepSeconds));
        // During the attack the decay's time is negative, which DecayLevel clamps to zero, so only
        // the ramp acts. The decay then starts from full level.
        const double level =
            Attack(t, layer.attackSeconds) * DecayLevel(t - layer.attackSeconds, layer.decaySeconds);
        out[start + i] += static_cast<float>(oscillator.Next() * level * layer.gain);
    }
}

void AddNoise(std::vector<float>& out, const NoiseLayer& layer) {
    const std::size_t start = SecondsToFrames(layer.startSeconds);
    const std::size_t frames = SecondsToFrames(layer.attackSeconds + layer.decaySeconds);
    MakeRoom(out, start, frames);
    NoiseSource noise(layer.seed);
    StateVariableFilter filter;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // True at frame 0 as well, so the cutoff is set before the first sample is filtered.
        if (i % 16 == 0)
            filter.Set(Glide(layer.startHz, layer.endHz, t, layer.sweepSeconds), layer.resonance);
        // One call per sample yields all three responses; the layer's type only selects which is
        // kept.
        const StateVariableFilter::Output filtered = filter.Process(noise.Next());
        const float sample = layer.filter == NoiseFilter::kLowPass    ? filtered.lowPass
                             : layer.filter == NoiseFilter::kHighPass ? filtered.highPass
                                                                      : filtered.bandPass;
        const double level =
            Attack(t, layer.attackSeconds) * DecayLevel(t - layer.attackSeconds, layer.decaySeconds);
        out[start + i] += static_cast<float>(sample * level * layer.gain);
    }
}

void AddModes(std::vector<float>& out, double startSeconds, const std::vector<Mode>& modes, double gain,
              double pitch) {
    const std::size_t start = SecondsToFrames(startSeconds);
    for (const Mode& mode : modes) {
        // Kept below half the sample rate, beyond which a raised pitch would alias to a wrong,
        // lower frequency.
        const double hz = std::min(mode.hz * pitch, kSampleRate * 0.45);
        const std::size_t frames = SecondsToFrames(mode.decaySeconds);
        // Room is made per mode because decays differ; the buffer ends up fitting the longest.
        MakeRoom(out, start, frames);
        const double step = 2.0 * std::numbers::pi * hz / kSampleRate;
        // Multiplying by a constant factor gives the exponential decay without an exponential per
        // sample.
        const double decay = DecayCoefficient(mode.decaySeconds);
        double level = mode.gain * gain;
        for (std::size_t i = 0; i < frames; ++i) {
            // A sine, not a cosine: a struck mode starts from rest, so the strike has no click.
            out[start + i] += static_cast<float>(std::sin(step * static_cast<double>(i)) * level);
            level *= decay;
        }
    }
}

void Saturate(std::vector<float>& samples, double drive) {
    // A drive of zero would make the normalising factor infinite, so the samples are left
    // unchanged.
    if (drive <= 0.0) return;
    // At drive 2 a sample of 1.0 stays 1.0 while 0.5 rises to about 0.79. Sums beyond full scale
    // are squeezed towards 1 / tanh(2), about 1.04.
    const double normalise = 1.0 / std::tanh(drive);
    for (float& sample : samples) sample = static_cast<float>(std::tanh(sample * drive) * normalise);
}

}  // namespace synth
