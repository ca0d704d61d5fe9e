#pragma once
// The cheapest smoothing filter: a single pole at `cutoffHz`. Used for the damping inside the reverb
// and delay feedback loops, for DC removal (as its high-pass complement) and for darkening noise.
namespace synth {

class OnePoleFilter {
public:
    explicit OnePoleFilter(double cutoffHz = 1000.0);

    void SetCutoff(double cutoffHz);
    float LowPass(float input);
    // Input minus its low-passed copy.
    float HighPass(float input) { return input - LowPass(input); }

private:
    double _coefficient = 0.0;
    double _state = 0.0;
};

}  // namespace synth
