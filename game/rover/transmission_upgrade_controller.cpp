/*
 * Answers which share of torque an axis gets and exposes the step's two values as fields; an index
 * outside the list, negative included, yields 0.
 */
#include "game/rover/transmission_upgrade_controller.h"

VR_REGISTER_COMPONENT(TransmissionUpgradeController);

float TransmissionUpgradeController::GetRatioByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(TorqueDistribution.size())) return 0.0f;
    return TorqueDistribution[static_cast<size_t>(index)];
}

void TransmissionUpgradeController::Fields(engine::FieldVisitor& v) {
    v("SpeedMultiplier", SpeedMultiplier);
    v("TorqueDistribution", TorqueDistribution);
}
