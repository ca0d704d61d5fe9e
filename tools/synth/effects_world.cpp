// Sounds of things in the level coming apart: enemy robots, crates and barrels.
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/synth/audio_buffer.h"
#include "tools/synth/effect_layers.h"
#include "tools/synth/effects.h"
#include "tools/synth/mastering.h"
#include "tools/synth/noise_source.h"

namespace synth {
namespace {

// Takes the vector by value so that callers can move their buffer in; their own copy is spent
// afterwards, which makes this the last step of each effect.
AudioBuffer Mastered(std::vector<float> samples) {
    AudioBuffer clip{std::move(samples)};
    MasterEffect(clip);
    return clip;
}

// Small bits of metal landing after a robot bursts: short, high, inharmonic pings.
void AddClinks(std::vector<float>& out, std::uint32_t seed, int count, double from, double spread,
               double gain) {
    // A fixed seed makes the scatter the same in each render. The draws are taken in the order
    // time, pitch, gain, so an extra draw or a changed order alters the pings that follow.
    NoiseSource random(seed);
    for (int i = 0; i < count; ++i) {
        // The pings fall between from and from + spread seconds, in no particular order.
        const double when = from + spread * random.NextUnit();
        const double hz = 1500.0 + 2000.0 * random.NextUnit();
        // The base pitch lies between 1500 and 3500 Hz, so the top partial reaches at most about
        // 14350 Hz. Higher partials are quieter and die sooner, and each ping gets between half
        // and all of the gain.
        AddModes(out, when, {{hz, 1.0, 0.07}, {hz * 2.76, 0.5, 0.04}, {hz * 4.1, 0.25, 0.025}},
                 gain * (0.5 + 0.5 * random.NextUnit()));
    }
}

// A crate's boards cracking one after another: short band-passed snaps at scattered times.
void AddSplinters(std::vector<float>& out, std::uint32_t seed, int count, double spread, double gain) {
    NoiseSource random(seed);
    for (int i = 0; i < count; ++i) {
        // Multiplying two draws crowds the snaps towards the start: with even draws about 60 %
        // fall in the first quarter of the spread, so the cracking is dense at first and then
        // thins out.
        const double when = 0.01 + spread * random.NextUnit() * random.NextUnit();
        const double hz = 1400.0 + 3000.0 * random.NextUnit();
        // Each snap gets its own noise seed. Counting from i + 1 keeps the first one off the seed
        // that drives the scatter itself. Braced initialisers run in order, so the decay is drawn
        // before the gain.
        AddNoise(out, NoiseLayer{.startSeconds = when,
                                 .filter = NoiseFilter::kBandPass,
                                 .startHz = hz,
                                 .endHz = hz * 0.7,
                                 .sweepSeconds = 0.02,
                                 .resonance = 1.6,
                                 .decaySeconds = 0.015 + 0.03 * random.NextUnit(),
                                 .gain = gain * (0.5 + 0.5 * random.NextUnit()),
                                 .seed = seed + 17u * static_cast<std::uint32_t>(i + 1)});
    }
}

}  // namespace

// Only variant 2 selects the short-circuit; any other value, including zero or a negative one,
// gives the pop and crunch. Both branches fill the same buffer and share the saturation and
// mastering at the end.
AudioBuffer EnemyDeath(int variant) {
    std::vector<float> out;
    if (variant == 2) {
        // Short-circuit: a buzzing zap, the shell cracking at a lower pitch, a saw powering down.
        for (int burst = 0; burst < 6; ++burst) {
            // Bursts start 35 ms apart, from 0 to 0.175 s, which makes the buzz. The last one
            // starts its sweep at 3200 Hz with gain 0.3; a seventh would start at 2800 Hz, below
            // endHz, and sweep upwards instead.
            AddNoise(out, NoiseLayer{.startSeconds = burst * 0.035,
                                     .filter = NoiseFilter::kBandPass,
                                     .startHz = 5200.0 - burst * 400.0,
                                     .endHz = 3000.0,
                                     .sweepSeconds = 0.03,
                                     .resonance = 1.5,
                                     .decaySeconds = 0.03,
                                     .gain = 0.6 - burst * 0.06,
                                     .seed = 0xD200u + static_cast<std::uint32_t>(burst)});
        }
        AddTone(
            out,
            ToneLayer{
                .startHz = 420.0, .endHz = 90.0, .sweepSeconds = 0.06, .decaySeconds = 0.14, .gain = 0.9});
        // Each mode is a frequency, a level and a decay. The frequencies are not whole multiples
        // of the lowest, so the shell sounds like metal rather than a note, and the higher ones
        // fade first.
        AddModes(out, 0.005,
                 {{410.0, 0.8, 0.28},
                  {983.0, 0.6, 0.22},
                  {1571.0, 0.5, 0.18},
                  {2334.0, 0.4, 0.14},
                  {3911.0, 0.3, 0.1}},
                 0.45);
        AddNoise(out, NoiseLayer{.filter = NoiseFilter::kBandPass,
                                 .startHz = 1800.0,
                                 .endHz = 900.0,
                                 .sweepSeconds = 0.15,
                                 .resonance = 1.2,
                                 .decaySeconds = 0.22,
                                 .gain = 0.7,
                                 .seed = 0xD2F});
        // The sweep ends 0.38 s in, shortly before the 0.4 s decay runs out, so the fall in pitch
        // is heard almost to the end.
        AddTone(out, ToneLayer{.waveform = Waveform::kSaw,
                               .startSeconds = 0.03,
                               .startHz = 640.0,
                               .endHz = 70.0,
                               .sweepSeconds = 0.35,
                               .attackSeconds = 0.01,
                               .decaySeconds = 0.4,
                               .gain = 0.22});
        // Five clinks between 0.12 and 0.57 s, after the first impact.
        AddClinks(out, 0xD2C, 5, 0.12, 0.45, 0.25);
    } else {
        // Pop and crunch: a falling pop, the metal shell's ringing modes, a grinding noise, the
        // robot's voice sliding down as its power dies.
        AddTone(
            out,
            ToneLayer{
                .startHz = 700.0, .endHz = 140.0, .sweepSeconds = 0.05, .decaySeconds = 0.12, .gain = 0.9});
        // The ring enters 3 ms after the pop, leaving the pop's attack in front. Its lowest mode
        // is 523 Hz against 410 Hz in the other variant.
        AddModes(out, 0.003,
                 {{523.0, 0.8, 0.3},
                  {1247.0, 0.6, 0.22},
                  {1861.0, 0.5, 0.17},
                  {2712.0, 0.4, 0.12},
                  {3483.0, 0.3, 0.09}},
                 0.45);
        AddNoise(out, NoiseLayer{.filter = NoiseFilter::kBandPass,
                                 .startHz = 3000.0,
                                 .endHz = 1400.0,
                                 .sweepSeconds = 0.12,
                                 .resonance = 1.3,
                                 .decaySeconds = 0.2,
                                 .gain = 0.8,
                                 .seed = 0xD1F});
        AddTone(out, ToneLayer{.waveform = Waveform::kPulse,
                               .startSeconds = 0.02,
                               .startHz = 900.0,
                               .endHz = 110.0,
                               .sweepSeconds = 0.3,
                               .attackSeconds = 0.01,
                               .decaySeconds = 0.38,
                               .gain = 0.2});
        AddClinks(out, 0xD1C, 4, 0.1, 0.4, 0.25);
    }
    // Works on the sum of the layers, so it has to come after the last of them: saturation is not
    // linear, and treating layers one by one would give a different sound.
    Saturate(out, 1.5);
    return Mastered(std::move(out));
}

AudioBuffer BreakWood() {
    std::vector<float> out;
    // The first crack and the hollow knock of the box.
    AddNoise(out, NoiseLayer{.filter = NoiseFilter::kBandPass,
                             .startHz = 1600.0,
                             .endHz = 900.0,
                             .sweepSeconds = 0.05,
                             .resonance = 1.4,
                             .decaySeconds = 0.09,
                             .gain = 1.0,
                             .seed = 0x300D});
    // Shared by the first knock and the loose boards below, which only rescale its pitch and gain;
    // a change here alters all four hits.
    const std::vector<Mode> board = {
        {182.0, 1.0, 0.12}, {397.0, 0.7, 0.09}, {613.0, 0.5, 0.07}, {884.0, 0.35, 0.05}};
    AddModes(out, 0.002, board, 0.6);
    AddTone(
        out,
        ToneLayer{.startHz = 130.0, .endHz = 70.0, .sweepSeconds = 0.05, .decaySeconds = 0.12, .gain = 0.5});
    // Nine snaps between 0.01 and 0.36 s, bridging the first crack and the falling boards.
    AddSplinters(out, 0x3010, 9, 0.35, 0.6);
    // Loose boards clattering down, each its own size and so its own pitch.
    const double pitches[] = {1.3, 0.85, 1.6};
    // Paired by index with pitches, and the loop's count of 3 must match both arrays.
    const double times[] = {0.18, 0.31, 0.46};
    for (int i = 0; i < 3; ++i) {
        // The lowest mode moves from 182 Hz to about 237, 155 and 291 Hz in turn, while the gain
        // drops from 0.3 to 0.23 and 0.16. The noise below uses the same pitch factor, time and
        // gain, so knock and scrape sound like one board.
        AddModes(out, times[i], board, 0.3 - 0.07 * i, pitches[i]);
        AddNoise(out, NoiseLayer{.startSeconds = times[i],
                                 .filter = NoiseFilter::kBandPass,
                                 .startHz = 1200.0 * pitches[i],
                                 .endHz = 800.0 * pitches[i],
                                 .decaySeconds = 0.04,
                                 .gain = 0.3 - 0.07 * i,
                                 .seed = 0x3020u + static_cast<std::uint32_t>(i)});
    }
    Saturate(out, 1.3);
    return Mastered(std::move(out));
}

AudioBuffer BreakMetal() {
    std::vector<float> out;
    // A barrel rings at inharmonic modes; the slightly detuned pairs beat like a dented shell.
    const std::vector<Mode> barrel = {{287.0, 1.0, 0.8},   {291.5, 0.6, 0.75},  {463.0, 0.7, 0.6},
                                      {812.0, 0.55, 0.5},  {1174.0, 0.45, 0.4}, {1630.0, 0.35, 0.32},
                                      {2241.0, 0.3, 0.25}, {3013.0, 0.2, 0.18}};
    AddNoise(out, NoiseLayer{.filter = NoiseFilter::kBandPass,
                             .startHz = 3500.0,
                             .endHz = 2000.0,
                             .sweepSeconds = 0.03,
                             .resonance = 1.0,
                             .decaySeconds = 0.06,
                             .gain = 0.9,
                             .seed = 0x4E7A});
    // The two lowest modes are 4.5 Hz apart, so the ring swells about every 0.22 s, roughly three
    // times within their 0.8 s decay.
    AddModes(out, 0.002, barrel, 0.4);
    AddTone(
        out,
        ToneLayer{.startHz = 120.0, .endHz = 60.0, .sweepSeconds = 0.06, .decaySeconds = 0.22, .gain = 0.6});
    // The shell crumpling: a grinding band of noise that falls as the metal gives.
    AddNoise(out, NoiseLayer{.startSeconds = 0.01,
                             .filter = NoiseFilter::kBandPass,
                             .startHz = 2600.0,
                             .endHz = 1100.0,
                             .sweepSeconds = 0.25,
                             .resonance = 2.2,
                             .decaySeconds = 0.3,
                             .gain = 0.6,
                             .seed = 0x4E7B});
    // Two bounces of the pieces, higher and quieter.
    AddModes(out, 0.36, barrel, 0.16, 1.35);
    // The same modes at 1.7 times the pitch put the lowest near 488 Hz, at a fifth of the first
    // hit's gain.
    AddModes(out, 0.58, barrel, 0.08, 1.7);
    // The clinks fall between 0.3 and 0.8 s, around the two bounces.
    AddClinks(out, 0x4E7C, 5, 0.3, 0.5, 0.15);
    Saturate(out, 1.2);
    return Mastered(std::move(out));
}

}  // namespace synth
