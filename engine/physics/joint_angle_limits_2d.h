#pragma once
// How far a hinge may turn, in degrees from the angle the two bodies had when the hinge was made.
#include "engine/core/fields.h"

namespace engine {

struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 359.0f;

    void Fields(FieldVisitor& v) {
        v("min", min);
        v("max", max);
    }
};

}  // namespace engine
