#pragma once
// One axis of a rover: a wheel held to the chassis by joints, with a motor that drives it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/joint_motor_2d.h"

namespace engine {
class Rigidbody2D;
}

struct SuspensionItem;
class WheelController;

class AxisControllerBase : public engine::Component {
public:
    // Attaches the wheel body and gives the axis its spring (none: the joints keep theirs).
    virtual void Init(const SuspensionItem* suspension, engine::Rigidbody2D* wheelBody) = 0;
    // Turning speed of the wheel's motor joint, degrees per second.
    virtual float JointSpeed() = 0;
    // Chassis-local x of the axis's attachment.
    virtual float AnchorX() const = 0;
    // Drives the wheel; a motor at speed 0 with unlimited torque is the brake.
    virtual void ApplyMotor(bool useMotor, float motorSpeed, float motorTorque) = 0;
    // Lets the wheel go (the wreck).
    virtual void DisableJoints() = 0;

    WheelController* Wheel() const { return _wheel.Get(); }

protected:
    // Sets the motor of the joint that turns the wheel (a wheel joint or a hinge), and tells the wheel
    // whether it is being driven.
    template <class MotorJoint>
    void DriveJoint(MotorJoint* joint, bool useMotor, float motorSpeed, float motorTorque) {
        if (!joint) return;
        _wheelJointMotor.motorSpeed = motorSpeed;
        _wheelJointMotor.maxMotorTorque = motorTorque;
        joint->SetMotor(_wheelJointMotor);
        joint->SetUseMotor(useMotor);
        NoteDriving(useMotor && motorSpeed != 0.0f);
    }

    engine::Ref<WheelController> _wheel;
    engine::JointMotor2D _wheelJointMotor;  // the designer's motor, with speed and torque set per step

private:
    void NoteDriving(bool driving);
};
