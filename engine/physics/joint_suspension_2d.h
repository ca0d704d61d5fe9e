#pragma once
// The spring of a wheel joint: how fast it swings back (frequency in hertz; 0 or less makes the axis
// rigid), how quickly the swing dies away (dampingRatio, 1 = no overshoot) and along which direction
// the wheel travels (angle in degrees from the joint body's x axis; 90 is straight up and down).
#include "engine/core/fields.h"

namespace engine {

struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2.0f;
    float angle = 90.0f;

    void Fields(FieldVisitor& v) {
        v("dampingRatio", dampingRatio);
        v("frequency", frequency);
        v("angle", angle);
    }
};

}  // namespace engine
