#include "tools/synth/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/audio_buffer.h"

namespace synth {
namespace {

// The polyBLEP residual: subtracting it around a discontinuity of height 2 smooths the step over two
// samples, which removes most of the aliasing at negligible cost.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, double phase) : _waveform(waveform), _phase(Wrap(phase)) {}

void Oscillator::SetFrequency(double hz) {
    // Above Nyquist an oscillator only produces aliases; clamp to keep swept sounds well-behaved.
    _increment = std::clamp(hz / kSampleRate, 0.0, 0.5);
}

void Oscillator::SetPulseWidth(double width) {
    _pulseWidth = std::clamp(width, 0.02, 0.98);
}

float Oscillator::Next() {
    const double t = _phase;
    const double dt = _increment;
    double value = 0.0;
    switch (_waveform) {
        case Waveform::kSine:
            value = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Waveform::kTriangle:
            value = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
            break;
        case Waveform::kSaw:
            value = 2.0 * t - 1.0 - PolyBlep(t, dt);
            break;
        case Waveform::kPulse: {
            value = t < _pulseWidth ? 1.0 : -1.0;
            value += PolyBlep(t, dt);
            value -= PolyBlep(Wrap(t - _pulseWidth + 1.0), dt);
            // A narrow pulse is not centred on zero; remove its average so it carries no DC.
            value -= 2.0 * _pulseWidth - 1.0;
            break;
        }
    }
    _phase = Wrap(_phase + _increment);
    return static_cast<float>(value);
}

}  // namespace synth
