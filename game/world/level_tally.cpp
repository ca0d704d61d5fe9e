/*
 * Keeps per-scene counts beside the AppStat progress counters. Counting first moves the tally to
 * the given scene, then raises both numbers; reading never moves it.
 */
#include "game/world/level_tally.h"

#include "game/data/app_stat.h"

void LevelTally::Follow(const engine::Scene* scene) {
    // A count made without a scene goes under handle 0, and Counts rejects a null scene, so it
    // reads back as 0.
    const int handle = scene ? scene->handle : 0;
    if (handle == _sceneHandle) return;
    _sceneHandle = handle;
    _enemiesDestroyed = 0;
    _objectsBroken = 0;
}

void LevelTally::CountEnemyDestroyed(const engine::Scene* scene) {
    Follow(scene);
    ++_enemiesDestroyed;
    AppStat::AddIntCounterToProgress(AppStat::kEnemiesDestroyedKey, 1, 0);
}

void LevelTally::CountObjectBroken(const engine::Scene* scene) {
    Follow(scene);
    ++_objectsBroken;
    AppStat::AddIntCounterToProgress(AppStat::kObjectsBrokenKey, 1, 0);
}

std::int32_t LevelTally::EnemiesDestroyed(const engine::Scene* scene) const {
    return Counts(scene) ? _enemiesDestroyed : 0;
}

std::int32_t LevelTally::ObjectsBroken(const engine::Scene* scene) const {
    return Counts(scene) ? _objectsBroken : 0;
}
