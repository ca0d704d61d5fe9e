/*
 * Exposes the battery's capacity to the field visitor by name.
 */
#include "game/rover/battery_upgrade_controller.h"

VR_REGISTER_COMPONENT(BatteryUpgradeController);

void BatteryUpgradeController::Fields(engine::FieldVisitor& v) {
    v("Capacity", Capacity);
}
