#pragma once
// The motor of a wheel or hinge joint: it turns the connected body relative to the joint's own body
// towards `motorSpeed` (degrees per second, positive counter-clockwise) with at most `maxMotorTorque`
// (newton-metres; infinity holds the wheel whatever it takes, as a brake).
#include "engine/core/fields.h"

namespace engine {

struct JointMotor2D {
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;

    void Fields(FieldVisitor& v) {
        v("motorSpeed", motorSpeed);
        v("maxMotorTorque", maxMotorTorque);
    }
};

}  // namespace engine
