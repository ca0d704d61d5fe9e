#pragma once
// What the level's life came to in the run being played: enemies destroyed and objects broken, shown
// by the result window, and the break sound played last, so two breaks in a row never sound alike.
// Counts belong to one level scene: a count made in another scene starts the tally again, and a scene
// that counted nothing reads 0.
#include <cstdint>

#include "engine/core/world.h"

class LevelTally : public engine::WorldSystem {
public:
    explicit LevelTally(engine::World&) {}
    static LevelTally& Of(engine::World& world) { return world.System<LevelTally>(); }

    void CountEnemyDestroyed(const engine::Scene* scene);
    void CountObjectBroken(const engine::Scene* scene);
    std::int32_t EnemiesDestroyed(const engine::Scene* scene) const;
    std::int32_t ObjectsBroken(const engine::Scene* scene) const;

    // Index of the last break sound played by any breakable object of this world.
    std::int32_t LastBreakSoundIndex = 0;

private:
    void Follow(const engine::Scene* scene);
    bool Counts(const engine::Scene* scene) const { return scene && scene->handle == _sceneHandle; }

    int _sceneHandle = 0;
    std::int32_t _enemiesDestroyed = 0;
    std::int32_t _objectsBroken = 0;
};
