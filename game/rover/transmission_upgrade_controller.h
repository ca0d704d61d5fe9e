#pragma once
// A transmission step: how much faster the wheels may turn forward, and which share of the engine's
// torque goes to each axis (an axis with no share is not driven, though it still brakes).
#include <vector>

#include "game/rover/base_upgrade_controller.h"

class TransmissionUpgradeController : public BaseUpgradeController {
    VR_COMPONENT(TransmissionUpgradeController)
public:
    float SpeedMultiplier = 1;
    std::vector<float> TorqueDistribution;  // one share per axis, in axis order

    // The share of axis `index`; 0 beyond the end of the distribution.
    float GetRatioByIndex(int index) const;

    void Fields(engine::FieldVisitor& v) override;
};
