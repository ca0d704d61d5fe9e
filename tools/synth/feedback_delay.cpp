/*
 * Each call returns the oldest sample in a circular buffer, then overwrites it with the input plus
 * the filtered, scaled echo.
 */
#include "tools/synth/feedback_delay.h"

#include <algorithm>

#include "tools/synth/audio_buffer.h"

namespace synth {

// At least one slot, or the modulo in Process would divide by zero.
FeedbackDelay::FeedbackDelay(double delaySeconds, double feedback, double dampingHz)
    : _line(std::max<std::size_t>(1, SecondsToFrames(delaySeconds)), 0.0f),
      // Feedback of 1 or more would ring forever or grow.
      _feedback(static_cast<float>(std::clamp(feedback, 0.0, 0.95))),
      _damping(dampingHz) {}

float FeedbackDelay::Process(float input) {
    const float out = _line[_index];
    _line[_index] = input + _damping.LowPass(out) * _feedback;
    _index = (_index + 1) % _line.size();
    return out;
}

}  // namespace synth
