#pragma once
// Two numbers of the installed ram shared between the rover and the level's objects. The rover writes
// them when it assembles itself; enemies and breakable objects read them when the ram hits them. The
// running world holds them, so a new world starts from the neutral 1.
#include "engine/core/world.h"

class GameplayParams : public engine::WorldSystem {
public:
    explicit GameplayParams(engine::World& /*world*/) {}

    // The ram's EnemyMassMultiplier: how much heavier an enemy hit by the ram counts.
    static float MaleEnemyMassMultiplier() { return Current()._maleEnemyMassMultiplier; }
    // The ram's DamageMultiplier: how much harder a breakable object hit by the ram is damaged.
    static float MaleDamageMultiplier() { return Current()._maleDamageMultiplier; }
    // Written at rover assembly.
    static void SetMale(float enemyMassMultiplier, float damageMultiplier) {
        GameplayParams& params = Current();
        params._maleEnemyMassMultiplier = enemyMassMultiplier;
        params._maleDamageMultiplier = damageMultiplier;
    }

private:
    static GameplayParams& Current() { return engine::World::Current().System<GameplayParams>(); }

    float _maleEnemyMassMultiplier = 1.0f;
    float _maleDamageMultiplier = 1.0f;
};
