#pragma once
// Small conversions shared by the instruments and the mastering steps.
#include <cmath>

namespace synth {

inline double MidiToHz(double midiNote) {
    return 440.0 * std::exp2((midiNote - 69.0) / 12.0);
}

inline double DecibelsToGain(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

inline double GainToDecibels(double gain) {
    return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0;
}

// The per-sample factor of an exponential decay that falls by 60 dB over `seconds`; struck sounds
// (drums, plucked keys) decay like this.
double DecayCoefficient(double seconds);

// exp(-60 dB * t / seconds): the level of such a decay `t` seconds after the strike.
double DecayLevel(double t, double seconds);

}  // namespace synth
