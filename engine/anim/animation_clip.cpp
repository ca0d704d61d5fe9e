/*
 * Finds what a clip shows at a given time: ClipTime maps state time into the clip, Sample reads a
 * track's keys there.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::array<float, 4> AnimationTrack::Sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Here t lies strictly inside the keys, so both neighbours exist. With keys at 0, 1 and 2, t =
    // 1 picks those at 1 and 2.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (stepped || b.time <= a.time) return a.value;
    const float f = (t - a.time) / (b.time - a.time);
    std::array<float, 4> out{};
    for (int i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return out;
}

float AnimationClip::ClipTime(double t) const {
    if (t <= 0) return 0;
    if (!loop) return static_cast<float>(std::min<double>(t, duration));
    // In a 1 s clip 2.5 becomes 0.5, and exactly 1 becomes 0.
    return static_cast<float>(std::fmod(t, static_cast<double>(duration)));
}

}  // namespace engine
