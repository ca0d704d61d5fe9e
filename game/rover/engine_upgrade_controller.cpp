/*
 * Lists a motor step's torque, top wheel speeds and battery drain as named designer fields.
 */
#include "game/rover/engine_upgrade_controller.h"

VR_REGISTER_COMPONENT(EngineUpgradeController);

void EngineUpgradeController::Fields(engine::FieldVisitor& v) {
    v("MaxTorque", MaxTorque);
    v("MaxWheelRPM", MaxWheelRPM);
    v("ReverseMaxWheelRPM", ReverseMaxWheelRPM);
    v("FuelConsumption", FuelConsumption);
}
