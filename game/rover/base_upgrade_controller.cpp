/*
 * Switches an upgrade step by toggling its whole game object.
 */
#include "game/rover/base_upgrade_controller.h"

void BaseUpgradeController::Disable() {
    gameObject().SetActive(false);
}

void BaseUpgradeController::Enable() {
    gameObject().SetActive(true);
}
