/*
 * Runs a gun that fires by itself. The trigger callbacks keep a queue of enemies inside the area,
 * and Update, once the reload time has passed, takes the first one off and hands it to Fire. Fire
 * spends a bullet, restarts the reload and tells OnShot listeners what is left.
 */
#include "game/rover/gun_upgrade_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/shell/sound_manager.h"
#include "game/world/enemy_trigger_controller.h"

VR_REGISTER_COMPONENT(GunUpgradeController);

void GunUpgradeController::Init() {
    if (BulletsCount <= 0) SetEnabled(false);
}

// The timer also runs while nobody is in range, so a gun idle for 3 s with a ReloadTime of 1
// shoots in the first frame an enemy waits.
void GunUpgradeController::Update() {
    if (BulletsCount < 1) return;
    _timer += engine::Time::deltaTime();
    if (_timer < ReloadTime) return;
    // Enemies that were destroyed while inside never left the area; they are simply forgotten.
    std::erase_if(_enemies, [](const engine::Ref<engine::GameObject>& enemy) { return !enemy; });
    if (_enemies.empty()) return;
    engine::Ref<engine::GameObject> target = _enemies.front();
    // Removed before the shot, so one entry earns one bullet; the enemy must enter again to be
    // queued again.
    _enemies.erase(_enemies.begin());
    Fire(*target);
}

void GunUpgradeController::Fire(engine::GameObject& enemy) {
    // The bullet flies along the gun's own x axis and throws the enemy's parts that way.
    const engine::Vec3 direction(transform().right(), 0);
    if (auto* hitArea = enemy.GetComponent<EnemyTriggerController>()) hitArea->Shot(direction);
    if (_shotSound) SoundManager::Instance()->PlaySFX(_shotSound);
    if (_animator) _animator->SetTrigger(Shot);
    _timer = 0;
    // Lowered before the event, so going from 3 bullets listeners hear 2.
    BulletsCount -= 1;
    OnShot.Invoke(BulletsCount);
    if (BulletsCount <= 0) SetEnabled(false);
}

void GunUpgradeController::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kEnemyTag)) return;
    engine::GameObject* enemy = &other.gameObject();
    if (std::find(_enemies.begin(), _enemies.end(), enemy) == _enemies.end()) _enemies.emplace_back(enemy);
}

void GunUpgradeController::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(kEnemyTag)) return;
    engine::GameObject* enemy = &other.gameObject();
    auto it = std::find(_enemies.begin(), _enemies.end(), enemy);
    if (it != _enemies.end()) _enemies.erase(it);
}

void GunUpgradeController::Fields(engine::FieldVisitor& v) {
    v("_shotSound", _shotSound);
    v("BulletsCount", BulletsCount);
    v("ReloadTime", ReloadTime);
    v("_animator", _animator);
}
