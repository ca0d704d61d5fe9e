/*
 * Looks up an axis's spring and loads the list.
 */
#include "game/rover/suspension_upgrade_controller.h"

VR_REGISTER_COMPONENT(SuspensionUpgradeController);

const SuspensionItem* SuspensionUpgradeController::GetSuspensionByIndex(int axisIndex) const {
    // With two springs, 0 and 1 are valid; -1 and 2 give null.
    if (axisIndex < 0 || axisIndex >= static_cast<int>(SuspensionItems.size())) return nullptr;
    return &SuspensionItems[static_cast<size_t>(axisIndex)];
}

void SuspensionUpgradeController::Fields(engine::FieldVisitor& v) {
    v("SuspensionItems", SuspensionItems);
}
