/*
 * Shows the flame that matches the tilt direction, and neither at 0 or on start. The torque
 * figures are only loaded here, for other code to apply.
 */
#include "game/rover/stabilizer_upgrade_controller.h"

VR_REGISTER_COMPONENT(StabilizerUpgradeController);

void StabilizerUpgradeController::SetTilt(int value) {
    // Both flames are set on each call, so reversing the tilt swaps them.
    if (_front) _front->SetActive(value < 0);
    if (_rear) _rear->SetActive(value > 0);
}

void StabilizerUpgradeController::Start() {
    if (_front) _front->SetActive(false);
    if (_rear) _rear->SetActive(false);
}

void StabilizerUpgradeController::Fields(engine::FieldVisitor& v) {
    v("RotationTorque", RotationTorque);
    v("UpsidedownRotationTorque", UpsidedownRotationTorque);
    v("MaxUpsidedownRotationTorque", MaxUpsidedownRotationTorque);
    v("UpsidedownGrowSpeed", UpsidedownGrowSpeed);
    v("_front", _front);
    v("_rear", _rear);
}
