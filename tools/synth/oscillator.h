#pragma once
// A phase-accumulator oscillator. Saw and pulse are corrected with polyBLEP steps so that high lead
// notes do not alias into whistling tones below the note; sine and triangle need no correction.
#include <cstdint>

namespace synth {

enum class Waveform : std::uint8_t { kSine, kTriangle, kSaw, kPulse };

class Oscillator {
public:
    // `phase` from 0 to 1; instruments give detuned copies different phases so they do not start in
    // unison with a click.
    explicit Oscillator(Waveform waveform, double phase = 0.0);

    void SetFrequency(double hz);
    // Duty cycle of the pulse wave, kept from 0.02 to 0.98 (a 0 or 1 duty would be silence).
    void SetPulseWidth(double width);
    double Phase() const { return _phase; }

    // The next sample, from -1 to 1, then advances the phase by one sample.
    float Next();

private:
    Waveform _waveform;
    double _phase;
    double _increment = 0.0;
    double _pulseWidth = 0.5;
};

}  // namespace synth
