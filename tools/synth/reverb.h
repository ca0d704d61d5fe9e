#pragma once
// A small room reverb: eight damped feedback combs in parallel, then four allpass diffusers in series.
// It gives the mixes depth without the cost of a convolution.
#include <cstddef>
#include <vector>

namespace synth {

struct ReverbParams {
    // 0 to 1: how long the tail rings (comb feedback from 0.7 to 0.98).
    double roomSize = 0.75;
    // 0 to 1: how much the highs die faster than the lows, as in a furnished room.
    double damping = 0.4;
    // Silence before the first reflection keeps attacks clear of the wash.
    double preDelaySeconds = 0.02;
};

class Reverb {
public:
    explicit Reverb(const ReverbParams& params);

    // One sample in, the wet signal out (no dry part).
    float Process(float input);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t index = 0;
        float damped = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t index = 0;
    };

    std::vector<Comb> _combs;
    std::vector<Allpass> _allpasses;
    std::vector<float> _preDelay;
    std::size_t _preDelayIndex = 0;
    float _feedback;
    float _damping;
};

}  // namespace synth
