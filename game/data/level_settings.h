#pragma once
// The level catalog: every story level in story order. Level and rover states follow from positions in
// this list.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "game/data/level_info.h"

class LevelSettings {
public:
    static constexpr const char* kResourcePath = "Settings/Levels/LevelSettings";

    std::vector<LevelInfo> LevelsInfo;

    // The loaded catalog; loaded on first use and again while the held one is empty (null if the asset
    // is missing, which the log reports).
    static const LevelSettings* Instance();
    // Holds another catalog in place of the asset (null: load the asset again on next use).
    static void Use(std::shared_ptr<const LevelSettings> settings);

    // The first level with that id, or null.
    const LevelInfo* GetLevelInfoById(const std::string& levelId) const;
    // The position of the first level with that id, or -1.
    int IndexOf(const std::string& levelId) const;

    void Fields(engine::FieldVisitor& v) { v("LevelsInfo", LevelsInfo); }
};
