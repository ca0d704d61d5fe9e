#pragma once
// Building blocks for the sound effects: a tone with a pitch glide, a burst of filtered noise with a
// cutoff sweep, and the ringing modes of a struck object. Each effect is a few of these layered, the
// way a sound designer layers recordings: a crack, a body, a tail.
#include <cstdint>
#include <vector>

#include "tools/synth/oscillator.h"

namespace synth {

struct ToneLayer {
    Waveform waveform = Waveform::kSine;
    double startSeconds = 0.0;
    // The pitch glides exponentially from startHz towards endHz; sweepSeconds is the time to get
    // (to 1/1000) there.
    double startHz = 440.0;
    double endHz = 440.0;
    double sweepSeconds = 0.1;
    double attackSeconds = 0.001;
    double decaySeconds = 0.2;  // to -60 dB; the layer ends there
    double gain = 1.0;
};

enum class NoiseFilter : std::uint8_t { kLowPass, kBandPass, kHighPass };

struct NoiseLayer {
    double startSeconds = 0.0;
    NoiseFilter filter = NoiseFilter::kBandPass;
    double startHz = 2000.0;
    double endHz = 2000.0;
    double sweepSeconds = 0.1;
    double resonance = 0.7;
    double attackSeconds = 0.001;
    double decaySeconds = 0.2;
    double gain = 1.0;
    std::uint32_t seed = 1;
};

// One resonance of a struck body: plates, barrels and boards ring at a few inharmonic frequencies.
struct Mode {
    double hz = 500.0;
    double gain = 1.0;
    double decaySeconds = 0.3;
};

// Each adds into `out`, growing it if the layer runs past its end.
void AddTone(std::vector<float>& out, const ToneLayer& layer);
void AddNoise(std::vector<float>& out, const NoiseLayer& layer);
// All modes struck at once, `pitch` scaling every frequency (a smaller piece rings higher).
void AddModes(std::vector<float>& out, double startSeconds, const std::vector<Mode>& modes, double gain,
              double pitch = 1.0);

// tanh saturation normalised so that full scale stays full scale: adds grit and density to bangs.
void Saturate(std::vector<float>& samples, double drive);

}  // namespace synth
