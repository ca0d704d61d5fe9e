#pragma once
// One axis of a rover: a wheel held to the chassis by joints, with a motor that drives it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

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
    engine::Ref<WheelController> _wheel;
};
