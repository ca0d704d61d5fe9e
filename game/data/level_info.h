#pragma once
// One story level of the level catalog.
#include <cstdint>
#include <string>

#include "engine/core/fields.h"

class LevelInfo {
public:
    // Saved progress refers to the level by it; its icon is the picture "Objects/Levels/" + Id.
    std::string Id;
    std::string LocalizationKey;
    std::string DialogPrevLocalizationKey;    // may be empty
    std::string DialogGarageLocalizationKey;  // may be empty
    std::string DialogPostLocalizationKey;    // may be empty
    std::string SceneName;
    std::string RoverId;
    float Gravity = -9.81f;  // world units per second squared
    std::string SurfaceLocalizationKey;
    std::int32_t CompleteCreditsReward = 0;  // before doubling

    std::string GetLocalizedName() const;
    std::string GetLocalizedPrevDialogText() const;
    std::string GetLocalizedGarageDialogText() const;
    std::string GetLocalizedPostDialogText() const;
    // Looked up once and then kept, so the level panel shows the language of the moment it was built.
    std::string GetLocalizedSurfaceText() const;
    void Init() const;

    void Fields(engine::FieldVisitor& v) {
        v("Id", Id);
        v("LocalizationKey", LocalizationKey);
        v("DialogPrevLocalizationKey", DialogPrevLocalizationKey);
        v("DialogGarageLocalizationKey", DialogGarageLocalizationKey);
        v("DialogPostLocalizationKey", DialogPostLocalizationKey);
        v("SceneName", SceneName);
        v("RoverId", RoverId);
        v("Gravity", Gravity);
        v("SurfaceLocalizationKey", SurfaceLocalizationKey);
        v("CompleteCreditsReward", CompleteCreditsReward);
    }

private:
    // A run-time cache on otherwise read-only catalog data.
    mutable std::string _surfaceText;
};
