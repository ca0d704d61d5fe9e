/*
 * Builds a Box2D wheel joint from the stored suspension and motor values and carries later changes
 * over to it. The setters store the new value first, so a joint made afterwards picks it up in
 * CreateJoint, and then update the existing joint if there is one. Spring values reach Box2D
 * through ApplySprings, at creation and on refresh alike. Angles and speeds are kept in degrees
 * and converted to radians at the Box2D boundary.
 */
#include "engine/physics/wheel_joint_2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>
#include <cmath>

namespace engine {

VR_REGISTER_COMPONENT(WheelJoint2D);

void WheelJoint2D::Fields(FieldVisitor& v) {
    Joint2D::Fields(v);
    v("suspension", _suspension);
    v("useMotor", _useMotor);
    v("motor", _motor);
}

b2Joint* WheelJoint2D::CreateJoint(b2World& world, const Frame& frame) {
    b2WheelJointDef def;
    frame.FillCommon(def);
    const float angle = _suspension.angle * kDegToRad;
    // The axis is a unit vector in body A's frame: an angle of 90 gives about (0, 1), that body's
    // own up direction.
    def.localAxisA.Set(std::cos(angle), std::sin(angle));
    def.enableMotor = _useMotor;
    def.motorSpeed = _motor.motorSpeed * kDegToRad;
    def.maxMotorTorque = SafeMotorTorque(_motor.maxMotorTorque);
    auto* joint = static_cast<b2WheelJoint*>(world.CreateJoint(&def));
    // Stiffness and damping depend on both bodies' masses, so they are worked out from the
    // finished joint instead of being put in the definition.
    ApplySprings(*joint);
    return joint;
}

void WheelJoint2D::RefreshSprings() {
    if (auto* joint = static_cast<b2WheelJoint*>(existingJoint())) ApplySprings(*joint);
}

void WheelJoint2D::ApplySprings(b2WheelJoint& joint) const {
    float stiffness = 0, damping = 0;
    if (_suspension.frequency > 0) {
        b2LinearStiffness(stiffness, damping, _suspension.frequency, _suspension.dampingRatio,
                          joint.GetBodyA(), joint.GetBodyB());
    }
    // Comparing first keeps a refresh that changes nothing from waking resting bodies.
    if (stiffness != joint.GetStiffness() || damping != joint.GetDamping()) {
        joint.SetStiffness(stiffness);
        joint.SetDamping(damping);
        // Box2D does not wake resting bodies for a new spring; they must settle to it.
        joint.GetBodyA()->SetAwake(true);
        joint.GetBodyB()->SetAwake(true);
    }
    if (_suspension.frequency > 0) {
        joint.EnableLimit(false);
    } else {
        // No spring: Box2D would let the wheel slide freely, so lock the axis instead.
        joint.SetLimits(0, 0);
        joint.EnableLimit(true);
    }
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& suspension) {
    // Compared before the assignment below overwrites the old angle.
    const bool axisChanged = suspension.angle != _suspension.angle;
    _suspension = suspension;
    if (axisChanged)
        Remake();  // Box2D fixes the axis when the joint is made
    else
        RefreshSprings();
}

void WheelJoint2D::SetUseMotor(bool useMotor) {
    _useMotor = useMotor;
    if (auto* j = static_cast<b2WheelJoint*>(existingJoint())) j->EnableMotor(useMotor);
}

void WheelJoint2D::SetMotor(const JointMotor2D& motor) {
    _motor = motor;
    if (auto* j = static_cast<b2WheelJoint*>(existingJoint())) {
        j->SetMotorSpeed(motor.motorSpeed * kDegToRad);
        j->SetMaxMotorTorque(SafeMotorTorque(motor.maxMotorTorque));
    }
}

float WheelJoint2D::jointSpeed() {
    auto* j = static_cast<b2WheelJoint*>(joint());
    return j ? j->GetJointAngularSpeed() * kRadToDeg : 0.0f;
}

float WheelJoint2D::jointTranslation() {
    auto* j = static_cast<b2WheelJoint*>(joint());
    return j ? j->GetJointTranslation() : 0.0f;
}

float WheelJoint2D::motorTorque(float dt) {
    auto* j = static_cast<b2WheelJoint*>(joint());
    // Box2D wants the inverse step: a dt of 0.02 is passed as 50. A zero or negative dt gives 0
    // instead of a division by zero.
    return j && dt > 0 ? j->GetMotorTorque(1.0f / dt) : 0.0f;
}

}  // namespace engine
