/*
 * Makes a Box2D revolute joint from the shared frame and keeps its motor and limits in step with
 * the component's fields. The fields hold degrees and Box2D works in radians, so values are
 * converted on the way in and out. Setters store the field first and touch only an existing joint;
 * one made later picks the field up in CreateJoint. The readings go through joint(), which may
 * make the joint on the spot, and give 0 without one.
 */
#include "engine/physics/hinge_joint_2d.h"

#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>
#include <algorithm>

namespace engine {

VR_REGISTER_COMPONENT(HingeJoint2D);

void HingeJoint2D::Fields(FieldVisitor& v) {
    Joint2D::Fields(v);
    v("useMotor", _useMotor);
    v("motor", _motor);
    v("useLimits", _useLimits);
    v("limits", _limits);
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, const Frame& frame) {
    b2RevoluteJointDef def;
    frame.FillCommon(def);
    def.referenceAngle = frame.referenceAngle;
    def.enableMotor = _useMotor;
    def.motorSpeed = _motor.motorSpeed * kDegToRad;
    def.maxMotorTorque = SafeMotorTorque(_motor.maxMotorTorque);
    def.enableLimit = _useLimits;
    // Box2D needs lower <= upper, so limits entered the wrong way round are swapped: min 30, max
    // -10 becomes -10 to 30 degrees.
    def.lowerAngle = std::min(_limits.min, _limits.max) * kDegToRad;
    def.upperAngle = std::max(_limits.min, _limits.max) * kDegToRad;
    return world.CreateJoint(&def);
}

void HingeJoint2D::SetUseMotor(bool useMotor) {
    _useMotor = useMotor;
    if (auto* j = static_cast<b2RevoluteJoint*>(existingJoint())) j->EnableMotor(useMotor);
}

void HingeJoint2D::SetMotor(const JointMotor2D& motor) {
    _motor = motor;
    if (auto* j = static_cast<b2RevoluteJoint*>(existingJoint())) {
        j->SetMotorSpeed(motor.motorSpeed * kDegToRad);
        j->SetMaxMotorTorque(SafeMotorTorque(motor.maxMotorTorque));
    }
}

void HingeJoint2D::SetUseLimits(bool useLimits) {
    _useLimits = useLimits;
    if (auto* j = static_cast<b2RevoluteJoint*>(existingJoint())) j->EnableLimit(useLimits);
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& limits) {
    _limits = limits;
    if (auto* j = static_cast<b2RevoluteJoint*>(existingJoint())) {
        j->SetLimits(std::min(limits.min, limits.max) * kDegToRad,
                     std::max(limits.min, limits.max) * kDegToRad);
    }
}

float HingeJoint2D::jointSpeed() {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointSpeed() * kRadToDeg : 0.0f;
}

float HingeJoint2D::jointAngle() {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * kRadToDeg : 0.0f;
}

float HingeJoint2D::motorTorque(float dt) {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    // Box2D divides the last step's impulse by time, so dt must be that step's length; 0.02 passes
    // 50.
    return j && dt > 0 ? j->GetMotorTorque(1.0f / dt) : 0.0f;
}

}  // namespace engine
