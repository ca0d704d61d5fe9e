#pragma once
// A stabilizer step: the tilt pedals' torque on the chassis, a stronger torque that grows while the
// rover lies on its back, and the two flame pictures that show which way it pushes.
#include "engine/core/ref.h"
#include "game/rover/base_upgrade_controller.h"

class StabilizerUpgradeController : public BaseUpgradeController {
    VR_COMPONENT(StabilizerUpgradeController)
public:
    float RotationTorque = 0;
    float UpsidedownRotationTorque = 0;
    float MaxUpsidedownRotationTorque = 0;
    float UpsidedownGrowSpeed = 1500;  // torque units per second

    // The front flame shows for the back pedal (-1), the rear flame for the forward pedal (1).
    void SetTilt(int value);
    void Stop() { SetTilt(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Ref<engine::GameObject> _front;
    engine::Ref<engine::GameObject> _rear;
};
