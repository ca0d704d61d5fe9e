/*
 * Converts seconds to a frame count; zero or negative gives 0, never a wrapped size.
 */
#include "tools/synth/audio_buffer.h"

#include <cmath>

namespace synth {

std::size_t SecondsToFrames(double seconds) {
    if (seconds <= 0.0) return 0;
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

}  // namespace synth
