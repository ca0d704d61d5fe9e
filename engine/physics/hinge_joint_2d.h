#pragma once
// A pin: the connected body turns about the anchor relative to the joint's body, optionally driven by
// a motor (positive speeds counter-clockwise) and held between angle limits.
//
// Designer fields (besides Joint2D's): "useMotor", "motor" {"motorSpeed", "maxMotorTorque"},
// "useLimits", "limits" {"min", "max"} (degrees from the angle the bodies had when the hinge was made).
#include "engine/physics/joint_2d.h"
#include "engine/physics/joint_angle_limits_2d.h"
#include "engine/physics/joint_motor_2d.h"

namespace engine {

class HingeJoint2D : public Joint2D {
    VR_COMPONENT(HingeJoint2D)
public:
    void Fields(FieldVisitor& v) override;

    bool useMotor() const { return _useMotor; }
    void SetUseMotor(bool useMotor);
    const JointMotor2D& motor() const { return _motor; }
    void SetMotor(const JointMotor2D& motor);
    bool useLimits() const { return _useLimits; }
    void SetUseLimits(bool useLimits);
    const JointAngleLimits2D& limits() const { return _limits; }
    void SetLimits(const JointAngleLimits2D& limits);

    // Degrees per second and degrees, connected body relative to the joint's body.
    float jointSpeed();
    float jointAngle();
    float motorTorque(float dt);

protected:
    b2Joint* CreateJoint(b2World& world, const Frame& frame) override;

private:
    bool _useMotor = false;
    JointMotor2D _motor;
    bool _useLimits = false;
    JointAngleLimits2D _limits;
};

}  // namespace engine
