#pragma once
// A wheel on a sprung axis: the connected body (the wheel) turns freely about the anchor and slides
// along the suspension direction, held by the spring; the motor turns it relative to the joint's body.
// A wheel standing on the ground with a negative motor speed turns clockwise and rolls to the right.
//
// The spring is given as frequency and damping ratio and turned into Box2D's stiffness and damping
// from the two bodies' masses (again whenever a mass changes).
//
// Designer fields (besides Joint2D's): "suspension" {"dampingRatio", "frequency", "angle"},
// "useMotor", "motor" {"motorSpeed", "maxMotorTorque"}.
#include "engine/physics/joint_2d.h"
#include "engine/physics/joint_motor_2d.h"
#include "engine/physics/joint_suspension_2d.h"

class b2WheelJoint;

namespace engine {

class WheelJoint2D : public Joint2D {
    VR_COMPONENT(WheelJoint2D)
public:
    void Fields(FieldVisitor& v) override;

    const JointSuspension2D& suspension() const { return _suspension; }
    void SetSuspension(const JointSuspension2D& suspension);
    bool useMotor() const { return _useMotor; }
    void SetUseMotor(bool useMotor);
    const JointMotor2D& motor() const { return _motor; }
    void SetMotor(const JointMotor2D& motor);

    // The wheel's turning speed relative to the joint's body, degrees per second.
    float jointSpeed();
    // How far the wheel has moved along the suspension from its rest place.
    float jointTranslation();
    // The torque the motor applied in the last step of length dt.
    float motorTorque(float dt);

protected:
    b2Joint* CreateJoint(b2World& world, const Frame& frame) override;
    void RefreshSprings() override;

private:
    void ApplySprings(b2WheelJoint& joint) const;

    JointSuspension2D _suspension;
    bool _useMotor = false;
    JointMotor2D _motor;
};

}  // namespace engine
