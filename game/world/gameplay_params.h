#pragma once
// Two numbers of the installed ram shared between the rover and the level's objects. The rover writes
// them when it assembles itself; enemies and breakable objects read them when the ram hits them.

class GameplayParams {
public:
    // The ram's EnemyMassMultiplier: how much heavier an enemy hit by the ram counts.
    inline static float MaleEnemyMassMultiplier = 1.0f;
    // The ram's DamageMultiplier: how much harder a breakable object hit by the ram is damaged.
    inline static float MaleDamageMultiplier = 1.0f;
};
