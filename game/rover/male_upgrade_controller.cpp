/*
 * Switches the ram's animators off for the hangar and on again afterwards, and lists the bonus
 * fields that RoverController reads when it assembles its upgrades.
 */
#include "game/rover/male_upgrade_controller.h"

#include <vector>

#include "engine/anim/animator.h"

VR_REGISTER_COMPONENT(MaleUpgradeController);

void MaleUpgradeController::SetHangarMode(bool isHangarMode) {
    std::vector<engine::Animator*> animators;
    gameObject().GetComponentsInChildren(animators);
    for (engine::Animator* animator : animators) animator->SetEnabled(!isHangarMode);
}

void MaleUpgradeController::Fields(engine::FieldVisitor& v) {
    v("EnemyMassMultiplier", EnemyMassMultiplier);
    v("DamageMultiplier", DamageMultiplier);
    v("HealthBonus", HealthBonus);
}
