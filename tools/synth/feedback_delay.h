#pragma once
// An echo: a delay line whose output is fed back through a low-pass, so each repeat is quieter and
// darker, like tape. Set to a dotted eighth it fills the gaps of a lead line in time with the song.
#include <cstddef>
#include <vector>

#include "tools/synth/one_pole_filter.h"

namespace synth {

class FeedbackDelay {
public:
    FeedbackDelay(double delaySeconds, double feedback, double dampingHz);

    // One sample in, the echoes out (no dry part).
    float Process(float input);

private:
    std::vector<float> _line;
    std::size_t _index = 0;
    float _feedback;
    OnePoleFilter _damping;
};

}  // namespace synth
