#pragma once
// A motor step: top wheel speeds forward and in reverse, torque and battery drain.
#include "game/rover/base_upgrade_controller.h"

class EngineUpgradeController : public BaseUpgradeController {
    VR_COMPONENT(EngineUpgradeController)
public:
    float MaxTorque = 0;
    float MaxWheelRPM = 0;         // revolutions per minute
    float ReverseMaxWheelRPM = 0;  // revolutions per minute
    float FuelConsumption = 1;     // battery units per second

    // As joint motor speeds in degrees per second: forward turns clockwise, so it is negative.
    float AngleMaxSpeedForward() const { return MaxWheelRPM / -60.0f * 360.0f; }
    float AngleMaxSpeedReverse() const { return ReverseMaxWheelRPM / 60.0f * 360.0f; }

    void Fields(engine::FieldVisitor& v) override;
};
