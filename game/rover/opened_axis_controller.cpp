/*
 * Links a wheel to the hinge on its arm and tunes the arm's fixed joint as a spring. Init must
 * supply the wheel body before ApplyMotor has a wheel to turn.
 */
#include "game/rover/opened_axis_controller.h"

#include "engine/physics/fixed_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/rover/suspension_item.h"
#include "game/rover/wheel_controller.h"

VR_REGISTER_COMPONENT(OpenedAxisController);

void OpenedAxisController::Awake() {
    if (_wheelJoint) _wheelJointMotor = _wheelJoint->motor();
}

void OpenedAxisController::Init(const SuspensionItem* suspension, engine::Rigidbody2D* wheelBody) {
    // Without a suspension step the joint keeps the damping and frequency it already has.
    if (_suspensionJoint && suspension) {
        _suspensionJoint->SetDampingRatio(suspension->DampingRatio);
        _suspensionJoint->SetFrequency(suspension->Frequency);
    }
    // Set ahead of the hinge check, so a null wheel body clears the old wheel even on an axis with
    // no hinge.
    _wheel = wheelBody ? wheelBody->GetComponent<WheelController>() : nullptr;
    if (!_wheelJoint) return;
    _wheelJoint->SetConnectedBody(wheelBody);
    // The arm turns about its own origin, so its weight does not swing it.
    if (auto* arm = _wheelJoint->attachedRigidbody()) arm->SetCenterOfMass({0, 0});
}

float OpenedAxisController::JointSpeed() {
    return _wheelJoint ? _wheelJoint->jointSpeed() : 0.0f;
}

float OpenedAxisController::AnchorX() const {
    return _suspensionJoint ? _suspensionJoint->anchor().x : 0.0f;
}

void OpenedAxisController::ApplyMotor(bool useMotor, float motorSpeed, float motorTorque) {
    DriveJoint(_wheelJoint.Get(), useMotor, motorSpeed, motorTorque);
}

// Only the hinge is switched off; the fixed joint holding the arm is left as it is.
void OpenedAxisController::DisableJoints() {
    if (_wheelJoint) _wheelJoint->SetEnabled(false);
}

void OpenedAxisController::Fields(engine::FieldVisitor& v) {
    v("_wheelJoint", _wheelJoint);
    v("_suspensionJoint", _suspensionJoint);
}
