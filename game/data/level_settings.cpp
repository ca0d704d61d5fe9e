/*
 * Holds one shared level catalog for the whole process and finds levels in it by id with a linear
 * search from the front.
 */
#include "game/data/level_settings.h"

#include "engine/core/resources.h"

namespace {
std::shared_ptr<const LevelSettings>& Held() {
    // Created on the first call, so it is ready whenever Instance or Use first needs it.
    static std::shared_ptr<const LevelSettings> held;
    return held;
}
}  // namespace

const LevelSettings* LevelSettings::Instance() {
    auto& held = Held();
    if (!held) held = engine::Resources::Load<LevelSettings>(kResourcePath);
    return held.get();
}

void LevelSettings::Use(std::shared_ptr<const LevelSettings> settings) {
    // Drops this holder's share of the old catalog; level pointers taken from it stay valid only
    // while someone else still owns it.
    Held() = std::move(settings);
}

const LevelInfo* LevelSettings::GetLevelInfoById(const std::string& levelId) const {
    int i = IndexOf(levelId);
    return i < 0 ? nullptr : &LevelsInfo[static_cast<size_t>(i)];
}

int LevelSettings::IndexOf(const std::string& levelId) const {
    for (size_t i = 0; i < LevelsInfo.size(); ++i) {
        if (LevelsInfo[i].Id == levelId) return static_cast<int>(i);
    }
    return -1;
}
