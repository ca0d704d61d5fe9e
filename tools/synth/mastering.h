#pragma once
// The last steps every clip goes through before it is written: DC removal, level and fades. Effects
// are normalised to their peak (they must be equally loud when the game fires them), music to its
// loudness, limited so that it never clips.
#include <vector>

#include "tools/synth/audio_buffer.h"

namespace synth {

struct Levels {
    double peak = 0.0;  // largest magnitude
    double rms = 0.0;
    double mean = 0.0;  // the DC offset
};

Levels Measure(const std::vector<float>& samples);

inline constexpr double kEffectPeakDecibels = -1.0;
inline constexpr double kMusicRmsDecibels = -15.0;
inline constexpr double kMusicPeakDecibels = -1.0;

// High-passes at a few hertz (as a loop when `looped`) and, for a loop, also subtracts the mean,
// which does not move the seam.
void RemoveDc(std::vector<float>& samples, bool looped);

// Scales so that the largest sample reaches `peakDecibels`; silence stays silence.
void NormalisePeak(std::vector<float>& samples, double peakDecibels);

// Short linear fades at both ends so a one-shot starts and stops exactly at zero.
void FadeEdges(std::vector<float>& samples, double fadeInSeconds, double fadeOutSeconds);

// Cuts the tail after the last sample louder than `thresholdDecibels` below the peak (plus a short
// margin), so a reverb tail does not pad a clip with inaudible samples.
void TrimSilentTail(std::vector<float>& samples, double thresholdDecibels);

// DC removal, fades at both ends, peak normalisation to kEffectPeakDecibels.
void MasterEffect(AudioBuffer& clip);

// For a clip that loops seamlessly without a fade (the engine hum): DC removal as a loop, peak
// normalisation.
void MasterLoopedEffect(AudioBuffer& clip);

// DC removal as a loop, gain to kMusicRmsDecibels with a looped limiter at kMusicPeakDecibels.
void MasterMusicLoop(AudioBuffer& clip);

}  // namespace synth
