#pragma once
// Turning plane vectors about the z axis, as the level's loose parts are thrown about.
#include <cmath>

#include "engine/core/math.h"

// The vector turned counter-clockwise by `degrees`.
inline engine::Vec2 TurnDegrees(engine::Vec2 v, float degrees) {
    const float r = degrees * engine::kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
