#pragma once
// An axis on a swing arm: the wheel turns on a motor hinge at the end of an arm, and the arm is held to
// the chassis by a fixed joint whose sprung turning is the suspension.
#include "engine/core/component_ref.h"
#include "engine/physics/joint_motor_2d.h"
#include "game/rover/axis_controller_base.h"

namespace engine {
class FixedJoint2D;
class HingeJoint2D;
}  // namespace engine

class OpenedAxisController : public AxisControllerBase {
    VR_COMPONENT(OpenedAxisController)
public:
    void Init(const SuspensionItem* suspension, engine::Rigidbody2D* wheelBody) override;
    float JointSpeed() override;
    float AnchorX() const override;
    void ApplyMotor(bool useMotor, float motorSpeed, float motorTorque) override;
    void DisableJoints() override;

    engine::HingeJoint2D* WheelJoint() const { return _wheelJoint.Get(); }
    engine::FixedJoint2D* SuspensionJoint() const { return _suspensionJoint.Get(); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::ComponentRef<engine::HingeJoint2D> _wheelJoint;
    engine::ComponentRef<engine::FixedJoint2D> _suspensionJoint;
};
