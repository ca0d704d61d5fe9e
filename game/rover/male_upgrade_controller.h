#pragma once
// A ram step: how hard the rover hits enemies and breakable objects, and extra health. Its colliders
// carry the tag "Male".
#include <cstdint>

#include "game/rover/base_upgrade_controller.h"

class MaleUpgradeController : public BaseUpgradeController {
    VR_COMPONENT(MaleUpgradeController)
public:
    float EnemyMassMultiplier = 1;
    float DamageMultiplier = 2;
    std::int32_t HealthBonus = 0;

    // In the hangar the ram's animations stand still.
    void SetHangarMode(bool isHangarMode);

    void Fields(engine::FieldVisitor& v) override;
};
