// The rover's own sounds: motor, turbo, landing, wreck and gun.
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>
#include <vector>

#include "tools/synth/audio_buffer.h"
#include "tools/synth/dsp_math.h"
#include "tools/synth/effect_layers.h"
#include "tools/synth/effects.h"
#include "tools/synth/looped_processing.h"
#include "tools/synth/mastering.h"
#include "tools/synth/noise_source.h"
#include "tools/synth/reverb.h"
#include "tools/synth/state_variable_filter.h"

namespace synth {
namespace {

constexpr double kEngineLoopSeconds = 1.5;
// Every frequency in the hum is a whole multiple of this, so each partial completes whole cycles in
// the loop and the last sample flows into the first.
constexpr double kEngineLoopHz = 1.0 / kEngineLoopSeconds;

double LoopSine(double hz, std::size_t frame) {
    return std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(frame) / kSampleRate);
}

struct BandPass {
    StateVariableFilter filter;
    float Process(float input) { return filter.BandPass(input); }
};

AudioBuffer Mastered(std::vector<float> samples) {
    AudioBuffer clip{std::move(samples)};
    MasterEffect(clip);
    return clip;
}

}  // namespace

AudioBuffer EngineLoop() {
    const std::size_t frames = SecondsToFrames(kEngineLoopSeconds);
    // The motor's fundamental and its harmonics: a buzzy, saw-like hum (harmonic k at 1/k), with the
    // second and third lifted as in a real motor's magnetic hum.
    const double fundamental = 120.0 * kEngineLoopHz;  // 80 Hz
    // The inverter's switching whine, high and thin, gives away that the motor is electric.
    const double whine = 2400.0 * kEngineLoopHz;  // 1600 Hz
    // The commutator chops the hum 20 times a second; a slow swell keeps it from sounding static.
    const double ripple = 30.0 * kEngineLoopHz;  // 20 Hz
    const double swell = kEngineLoopHz;

    std::vector<float> noise(frames);
    NoiseSource source(0xE61E);
    for (float& sample : noise) sample = source.Next();
    // The brush noise must repeat with the loop too, so it is filtered as a loop.
    BandPass brushes;
    brushes.filter.Set(900.0, 1.2);
    const std::vector<float> brushNoise = ProcessLooped(brushes, noise);

    std::vector<float> hum(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        double buzz = 0.0;
        for (int k = 1; k <= 14; ++k) {
            const double lift = k == 2 ? 1.8 : k == 3 ? 1.4 : 1.0;
            buzz += lift / k * LoopSine(fundamental * k, i);
        }
        const double chop = 1.0 - 0.3 * (0.5 + 0.5 * LoopSine(ripple, i));
        const double life = 1.0 + 0.08 * LoopSine(swell, i);
        const double whineTone = 0.06 * LoopSine(whine, i) + 0.03 * LoopSine(whine * 1.5, i);
        hum[i] = static_cast<float>((0.5 * buzz * chop + whineTone) * life + 0.25 * brushNoise[i] * chop);
    }
    AudioBuffer clip{std::move(hum)};
    MasterLoopedEffect(clip);
    return clip;
}

AudioBuffer Turbo() {
    constexpr double kSeconds = 0.8;
    const std::size_t frames = SecondsToFrames(kSeconds);
    std::vector<float> out(frames);
    NoiseSource noise(0x7B0);
    StateVariableFilter air;
    StateVariableFilter spool;
    Oscillator jet(Waveform::kSaw);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double x = t / kSeconds;
        // The air rushes in fast and trails off: an asymmetric swell, its pitch rising with it.
        const double swell = std::pow(std::sin(std::numbers::pi * std::pow(x, 0.6)), 1.5);
        if (i % 16 == 0) {
            air.Set(500.0 + 3200.0 * std::sin(std::numbers::pi * std::pow(x, 0.7)), 1.4);
            spool.Set(800.0 + 1500.0 * x, 0.9);
        }
        jet.SetFrequency(180.0 + 520.0 * x);
        const double rush = air.BandPass(noise.Next()) * 1.2;
        const double tone = spool.LowPass(jet.Next()) * 0.18;
        out[i] = static_cast<float>((rush + tone) * swell);
    }
    return Mastered(std::move(out));
}

AudioBuffer Impact() {
    std::vector<float> out;
    AddTone(
        out,
        ToneLayer{.startHz = 110.0, .endHz = 42.0, .sweepSeconds = 0.08, .decaySeconds = 0.3, .gain = 1.0});
    AddNoise(out, NoiseLayer{.filter = NoiseFilter::kLowPass,
                             .startHz = 900.0,
                             .endHz = 150.0,
                             .sweepSeconds = 0.1,
                             .decaySeconds = 0.18,
                             .gain = 0.9,
                             .seed = 0x1A});
    // The chassis rattles on its mounts after the thud.
    AddModes(out, 0.004, {{213.0, 0.5, 0.1}, {457.0, 0.35, 0.08}, {781.0, 0.25, 0.06}, {1290.0, 0.12, 0.05}},
             0.35);
    Saturate(out, 1.6);
    return Mastered(std::move(out));
}

AudioBuffer Bang() {
    std::vector<float> out;
    // The boom: a deep sine falling to the edge of hearing, which phones render as a felt thump.
    AddTone(out, ToneLayer{
                     .startHz = 95.0, .endHz = 32.0, .sweepSeconds = 0.35, .decaySeconds = 1.1, .gain = 1.0});
    // The blast: broadband noise closing down from bright to dull as the fireball rolls out.
    AddNoise(out, NoiseLayer{.filter = NoiseFilter::kLowPass,
                             .startHz = 8000.0,
                             .endHz = 220.0,
                             .sweepSeconds = 0.7,
                             .resonance = 0.8,
                             .attackSeconds = 0.002,
                             .decaySeconds = 1.35,
                             .gain = 1.1,
                             .seed = 0xB0});
    // The crack at the very start.
    AddNoise(out, NoiseLayer{.filter = NoiseFilter::kBandPass,
                             .startHz = 2500.0,
                             .endHz = 1200.0,
                             .sweepSeconds = 0.05,
                             .resonance = 1.0,
                             .decaySeconds = 0.12,
                             .gain = 0.9,
                             .seed = 0xB1});
    // Debris: scattered crackles and metal bits, fewer and quieter as the pieces land.
    NoiseSource scatter(0xB2);
    for (int piece = 0; piece < 22; ++piece) {
        const double when = 0.06 + 1.0 * std::pow(scatter.NextUnit(), 1.6);
        const double loudness = 0.35 * (1.0 - when / 1.2);
        const double hz = 900.0 + 3200.0 * scatter.NextUnit();
        AddNoise(out, NoiseLayer{.startSeconds = when,
                                 .filter = NoiseFilter::kBandPass,
                                 .startHz = hz,
                                 .endHz = hz * 0.8,
                                 .sweepSeconds = 0.02,
                                 .resonance = 2.0,
                                 .decaySeconds = 0.02 + 0.03 * scatter.NextUnit(),
                                 .gain = loudness,
                                 .seed = 0xB300u + static_cast<unsigned>(piece)});
    }
    Saturate(out, 1.8);
    // A wide outdoor space behind it.
    Reverb space(ReverbParams{.roomSize = 0.7, .damping = 0.6, .preDelaySeconds = 0.03});
    out.resize(SecondsToFrames(1.5), 0.0f);
    const std::vector<float> wet = ProcessOnce(space, out);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += 0.5f * wet[i];
    // The tail is cut at 1.5 s, so fade its last part instead of only the standard 10 ms.
    FadeEdges(out, 0.0, 0.2);
    return Mastered(std::move(out));
}

AudioBuffer Shot() {
    std::vector<float> out;
    // The crack of the muzzle: bright noise closing quickly.
    AddNoise(out, NoiseLayer{.filter = NoiseFilter::kLowPass,
                             .startHz = 10000.0,
                             .endHz = 1200.0,
                             .sweepSeconds = 0.06,
                             .resonance = 0.9,
                             .decaySeconds = 0.16,
                             .gain = 1.0,
                             .seed = 0x5407});
    // The kick of the recoil.
    AddTone(
        out,
        ToneLayer{.startHz = 240.0, .endHz = 60.0, .sweepSeconds = 0.05, .decaySeconds = 0.13, .gain = 0.9});
    // A faint falling zing: the gun of a toy-like robot world rather than a firearm.
    AddTone(out, ToneLayer{.waveform = Waveform::kPulse,
                           .startHz = 1500.0,
                           .endHz = 320.0,
                           .sweepSeconds = 0.08,
                           .decaySeconds = 0.09,
                           .gain = 0.16});
    Saturate(out, 2.0);
    out.resize(SecondsToFrames(0.2), 0.0f);
    return Mastered(std::move(out));
}

}  // namespace synth
