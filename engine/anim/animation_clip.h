#pragma once
// One state's motion: keyframe tracks on the animated object or its children, and events at given
// times. Times are seconds of clip time.
#include <array>
#include <string>
#include <vector>

namespace engine {

enum class AnimProperty {
    Position,  // local position: [x, y] (z, the drawing order, stays) or [x, y, z]
    Rotation,  // local rotation in degrees
    Scale,     // local scale: s (uniform in x and y), [x, y] or [x, y, z]
    Color,     // through the object's ColorTarget: [r, g, b] (alpha stays) or [r, g, b, a]
    Alpha,     // the alpha of the ColorTarget's colour
    Frame,     // the FrameTarget's picture index (held from key to key)
    Active,    // the object's active flag (held from key to key)
};

struct Keyframe {
    float time = 0;
    std::array<float, 4> value{};
};

struct AnimationTrack {
    std::string path;  // the child at this "/"-path of the animated object; "" is the object itself
    AnimProperty property = AnimProperty::Position;
    int components = 1;
    bool stepped = false;        // hold each key's value until the next key instead of blending
    std::vector<Keyframe> keys;  // by ascending time, at least one

    // The value at clip time `t`: the first key's before it, the last key's after it.
    std::array<float, 4> Sample(float t) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;  // a named operation of a component on the animated object
};

struct AnimationClip {
    float duration = 1;  // seconds, above 0
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // by ascending time

    // The clip time shown at state time `t`: wrapped when looping, held at the end otherwise.
    float ClipTime(double t) const;

    // Calls visit(event) for every event that state time passes on its way from `from` to `to`
    // (to >= from): events at `to` count, events at `from` only with `includeFrom`. A looping clip
    // meets its events again in every round. Stops early when visit returns false.
    template <class Visit>
    void VisitEvents(double from, double to, bool includeFrom, Visit&& visit) const;
};

template <class Visit>
void AnimationClip::VisitEvents(double from, double to, bool includeFrom, Visit&& visit) const {
    if (events.empty() || to < from) return;
    const double d = duration;
    const auto firstRound = loop ? static_cast<long long>(from / d) : 0LL;
    const auto lastRound = loop ? static_cast<long long>(to / d) : 0LL;
    for (long long round = firstRound; round <= lastRound; ++round) {
        for (const AnimationEvent& e : events) {
            const double at = static_cast<double>(round) * d + e.time;
            const bool after = at > from || (includeFrom && at == from);
            if (after && at <= to && !visit(e)) return;
        }
    }
}

}  // namespace engine
