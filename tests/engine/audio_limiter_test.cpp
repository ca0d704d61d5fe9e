// The master limiter: many loud voices at once never clip, and quiet ones pass untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/master_limiter.h"

namespace {

constexpr int kRate = 44100;

std::vector<std::int16_t> Sine(int frames, float amplitude, float hz) {
    std::vector<std::int16_t> out(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        auto v =
            static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(6.2831853f * hz * f / kRate)));
        out[2 * f] = out[2 * f + 1] = v;
    }
    return out;
}

int Peak(const std::vector<std::int16_t>& block) {
    int peak = 0;
    for (std::int16_t s : block) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

TEST(MasterLimiter, FourLoudVoicesStayUnderTheCeilingAndQuietOnesPassUnchanged) {
    engine::MasterLimiter limiter;
    limiter.Resize(1024, 2, kRate);
    const auto loud = Sine(1024, 0.9f, 220);
    std::vector<std::int16_t> out(2048);
    int peak = 0;
    for (int block = 0; block < 20; ++block) {
        for (int v = 0; v < 4; ++v) limiter.Accumulate(loud.data(), 0, 1024, 1.0f);
        limiter.Render(out.data(), 1024);
        peak = std::max(peak, Peak(out));
    }
    EXPECT_LE(peak, int(engine::MasterLimiter::kCeiling * 32767) + 1)
        << "four voices at -1 dBFS sum to +11 dB";
    EXPECT_GT(peak, int(0.8f * 32767)) << "the limiter ducks to the ceiling, not far below it";

    // After a second of quiet the gain is back to one: a soft voice comes out as it went in.
    const auto quiet = Sine(1024, 0.2f, 440);
    for (int block = 0; block < 60; ++block) {
        limiter.Accumulate(quiet.data(), 0, 1024, 1.0f);
        limiter.Render(out.data(), 1024);
    }
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], quiet[i]) << "sample " << i;
}

TEST(MasterLimiter, VoicesAddAtTheirOwnPlaceAndGainWithinTheBlock) {
    engine::MasterLimiter limiter;
    limiter.Resize(8, 2, kRate);
    const std::vector<std::int16_t> one(8, 1000);  // four frames
    limiter.Accumulate(one.data(), 0, 4, 0.5f);
    limiter.Accumulate(one.data(), 2, 4, 1.0f);  // a looping voice's second call in the same block
    limiter.Accumulate(one.data(), 6, 4, 1.0f);  // runs past the block: the rest is dropped
    std::vector<std::int16_t> out(16);
    limiter.Render(out.data(), 8);
    const std::vector<std::int16_t> want{500,  500,  500,  500,  1500, 1500, 1500, 1500,
                                         1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    EXPECT_EQ(out, want);
    limiter.Render(out.data(), 8);
    EXPECT_EQ(out, std::vector<std::int16_t>(16, 0)) << "the sum is cleared after each block";
}

}  // namespace
