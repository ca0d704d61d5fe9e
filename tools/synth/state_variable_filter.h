#pragma once
// A resonant state-variable filter in the topology-preserving (trapezoidal) form. Unlike the classic
// Chamberlin form it stays stable when the cutoff sweeps fast, which every plucked bass note does.
namespace synth {

class StateVariableFilter {
public:
    struct Output {
        float lowPass;
        float bandPass;
        float highPass;
    };

    // `resonance` 0.5 is flat (Q = 0.5 is no peak); higher values ring at the cutoff.
    void Set(double cutoffHz, double resonance);
    Output Process(float input);

    float LowPass(float input) { return Process(input).lowPass; }
    float BandPass(float input) { return Process(input).bandPass; }
    float HighPass(float input) { return Process(input).highPass; }

private:
    double _a1 = 0.0;
    double _a2 = 0.0;
    double _a3 = 0.0;
    double _k = 2.0;
    double _ic1 = 0.0;
    double _ic2 = 0.0;
};

}  // namespace synth
