#pragma once
// The unit vector from `from` to `to`, or zero when the two points (almost) coincide. Pieces thrown by
// a bang fly along it.
#include "engine/core/math.h"

inline engine::Vec3 BlastDirection(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec3 offset = to - from;
    const float distance = offset.Length();
    if (distance <= 0.00001f) return {};
    return offset * (1.0f / distance);
}
