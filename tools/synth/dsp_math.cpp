/*
 * Both decays reach one thousandth (-60 dB) after `seconds`, with the duration clamped above zero
 * to keep the division defined.
 */
#include "tools/synth/dsp_math.h"

#include <algorithm>

#include "tools/synth/audio_buffer.h"

namespace synth {
namespace {
const double kLogThousandth = std::log(0.001);
}

double DecayCoefficient(double seconds) {
    return std::exp(kLogThousandth / std::max(1.0, seconds * kSampleRate));
}

double DecayLevel(double t, double seconds) {
    return std::exp(kLogThousandth * std::max(0.0, t) / std::max(1e-6, seconds));
}

}  // namespace synth
