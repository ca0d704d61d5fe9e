/*
 * Passes wheel contact, shots and removal from an enemy's hit area on to the EnemyController it
 * refers to. The reference is looked up on each call, and without an enemy the call does nothing.
 */
#include "game/world/enemy_trigger_controller.h"

#include "game/world/enemy_controller.h"

VR_REGISTER_COMPONENT(EnemyTriggerController);

void EnemyTriggerController::TouchByCar(float massMultiplier) {
    if (EnemyController* enemy = _enemyController.Get()) enemy->TouchByCar(massMultiplier);
}

void EnemyTriggerController::Shot(engine::Vec3 vector3) {
    if (EnemyController* enemy = _enemyController.Get()) enemy->Shot(vector3);
}

void EnemyTriggerController::DestroyEnemy() {
    if (EnemyController* enemy = _enemyController.Get()) engine::GameObject::Destroy(&enemy->gameObject());
}

void EnemyTriggerController::Fields(engine::FieldVisitor& v) {
    v("_enemyController", _enemyController);
}
