/*
 * Carries a wheel on a wheel joint, with an optional distance joint attached to the same body.
 * Awake copies the joint's motor, Init connects the wheel, and ApplyMotor drives it through the
 * shared DriveJoint; without a wheel joint, speed and anchor read as 0.
 */
#include "game/rover/closed_axis_controller.h"

#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/wheel_joint_2d.h"
#include "game/rover/suspension_item.h"
#include "game/rover/wheel_controller.h"

VR_REGISTER_COMPONENT(ClosedAxisController);

void ClosedAxisController::Awake() {
    // DriveJoint later overwrites only speed and torque in this copy.
    if (_wheelJoint) _wheelJointMotor = _wheelJoint->motor();
}

void ClosedAxisController::Init(const SuspensionItem* suspension, engine::Rigidbody2D* wheelBody) {
    if (!_wheelJoint) return;
    if (suspension) {
        engine::JointSuspension2D spring = _wheelJoint->suspension();
        spring.dampingRatio = suspension->DampingRatio;
        spring.frequency = suspension->Frequency;
        spring.angle = 90.0f;
        _wheelJoint->SetSuspension(spring);
        // Only the height comes from the suspension; x is kept, so AnchorX gives the same value
        // before and after.
        _wheelJoint->SetAnchor({_wheelJoint->anchor().x, suspension->AnchorY});
    }
    _wheelJoint->SetConnectedBody(wheelBody);
    if (_distanceJoint) _distanceJoint->SetConnectedBody(wheelBody);
    // A null body leaves the axis without a wheel, and Wheel() then returns null.
    _wheel = wheelBody ? wheelBody->GetComponent<WheelController>() : nullptr;
}

float ClosedAxisController::JointSpeed() {
    return _wheelJoint ? _wheelJoint->jointSpeed() : 0.0f;
}

float ClosedAxisController::AnchorX() const {
    return _wheelJoint ? _wheelJoint->anchor().x : 0.0f;
}

void ClosedAxisController::ApplyMotor(bool useMotor, float motorSpeed, float motorTorque) {
    DriveJoint(_wheelJoint.Get(), useMotor, motorSpeed, motorTorque);
}

void ClosedAxisController::DisableJoints() {
    if (_wheelJoint) _wheelJoint->SetEnabled(false);
    if (_distanceJoint) _distanceJoint->SetEnabled(false);
}

void ClosedAxisController::Fields(engine::FieldVisitor& v) {
    v("_wheelJoint", _wheelJoint);
    v("_distanceJoint", _distanceJoint);
}
