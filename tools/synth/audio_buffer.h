#pragma once
// A mono clip in floating point, full scale at +-1. Every clip of the game is mono: the game mixes and
// pans the effects itself, and mono music halves the size of the shipped files.
#include <cstddef>
#include <vector>

namespace synth {

// The one rate of every clip; the game's mixer plays them without resampling.
inline constexpr int kSampleRate = 44100;

struct AudioBuffer {
    std::vector<float> samples;

    std::size_t Size() const { return samples.size(); }
    double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

// Whole samples in `seconds`, rounded to the nearest sample.
std::size_t SecondsToFrames(double seconds);

}  // namespace synth
