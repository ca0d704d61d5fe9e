#pragma once
// An axis whose wheel hangs on a sprung wheel joint straight below the chassis, with a distance joint
// that keeps the wheel from wandering away from its anchor.
#include "engine/core/component_ref.h"
#include "engine/core/ref.h"
#include "engine/physics/joint_motor_2d.h"
#include "game/rover/axis_controller_base.h"

namespace engine {
class DistanceJoint2D;
class WheelJoint2D;
}  // namespace engine

class ClosedAxisController : public AxisControllerBase {
    VR_COMPONENT(ClosedAxisController)
public:
    void Init(const SuspensionItem* suspension, engine::Rigidbody2D* wheelBody) override;
    float JointSpeed() override;
    float AnchorX() const override;
    void ApplyMotor(bool useMotor, float motorSpeed, float motorTorque) override;
    void DisableJoints() override;

    engine::WheelJoint2D* WheelJoint() const { return _wheelJoint.Get(); }
    engine::DistanceJoint2D* DistanceJoint() const { return _distanceJoint.Get(); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::ComponentRef<engine::WheelJoint2D> _wheelJoint;
    engine::ComponentRef<engine::DistanceJoint2D> _distanceJoint;
};
