#pragma once
// A gun step. The gun fires by itself: its trigger area remembers the enemy hit areas that enter it, in
// order of entry, and once reloaded it shoots the earliest one, one bullet a shot, until the bullets
// run out. A step with no bullets stands for a rover without a gun.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/rover/base_upgrade_controller.h"

namespace engine {
class Animator;
}

class GunUpgradeController : public BaseUpgradeController {
    VR_COMPONENT(GunUpgradeController)
public:
    // The animator trigger of the firing animation.
    static constexpr const char* Shot = "Shot";
    static constexpr const char* kEnemyTag = "Enemy";

    engine::AudioClipPtr _shotSound;  // may be empty
    std::int32_t BulletsCount = 0;
    float ReloadTime = 1;  // seconds between two shots at least
    // Bullets left, after each shot.
    engine::Event<std::int32_t> OnShot;

    // A gun without bullets does no frame work.
    void Init() override;

    // The enemy hit areas inside the trigger area, in order of entry.
    const std::vector<engine::Ref<engine::GameObject>>& Enemies() const { return _enemies; }

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Fire(engine::GameObject& enemy);

    float _timer = 0;
    std::vector<engine::Ref<engine::GameObject>> _enemies;
    engine::Ref<engine::Animator> _animator;
};
