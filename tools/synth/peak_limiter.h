#pragma once
// A look-ahead peak limiter for finished mixes. Drum hits stick out of a mix by 15 dB or more; to
// reach a comfortable loudness without clipping, the few loudest moments are turned down smoothly
// just before they happen and let back up over a release time.
#include <vector>

namespace synth {

struct PeakLimiterParams {
    float ceiling = 0.89f;  // about -1 dBFS
    double lookAheadSeconds = 0.0015;
    double releaseSeconds = 0.08;
    // A looped clip is limited as a circle, so the gain at the seam is continuous.
    bool looped = false;
};

// After this no sample exceeds `ceiling` in magnitude.
void LimitPeaks(std::vector<float>& samples, const PeakLimiterParams& params);

}  // namespace synth
