#pragma once
// The last stage before the sound device: every voice is summed here in floating point and a peak
// limiter brings the sum under the ceiling, so many loud sounds at once duck together instead of
// clipping. It reacts at once to a peak (no sample ever passes the ceiling) and lets go slowly, so the
// ducking is heard as a short dip, not as distortion. Runs on the mixer thread; allocates only in
// Resize, which the device calls once when it opens.
#include <cstdint>
#include <vector>

namespace engine {

class MasterLimiter {
public:
    // Peak ceiling as a fraction of full scale (about -1 dBFS).
    static constexpr float kCeiling = 0.891f;
    // The gain comes back up by this factor per second after a peak has passed.
    static constexpr float kReleasePerSecond = 8.0f;

    void Resize(int maxFrames, int channels, int frequency);
    int maxFrames() const { return _maxFrames; }

    // Adds `frames` frames of one voice, scaled by `gain`, starting at frame `offset` of the current
    // block. Frames past the block's size are dropped.
    void Accumulate(const std::int16_t* samples, int offset, int frames, float gain);
    // Limits the summed block into `out` (interleaved, `frames` frames) and clears the sum for the next.
    void Render(std::int16_t* out, int frames);

    float gain() const { return _gain; }

private:
    std::vector<float> _sum;
    int _maxFrames = 0;
    int _channels = 2;
    float _gain = 1;
    float _releaseStep = 1;  // gain recovery factor per frame
};

}  // namespace engine
