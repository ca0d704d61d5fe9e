#pragma once
// Usage counters. The overall ones live in the engine's preference store and survive a new game; the
// per-level run counters live in the progress maps, travel with the save file and start again with a
// new game. The component counts app starts and running time; everything else is static.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

class AppStat : public engine::Component {
    VR_COMPONENT(AppStat)
public:
    static constexpr const char* kSessionsCountKey = "AppStatSessionsCount";
    static constexpr const char* kPlayedTimeKey = "AppStatPlayedTime";
    static constexpr const char* kCompletedGameplaySessionsKey = "AppStatCompletedGameplaySessions";
    // Progress counters of all runs: enemies destroyed and breakable objects broken.
    static constexpr const char* kEnemiesDestroyedKey = "AppStatEnemiesDestroyed";
    static constexpr const char* kObjectsBrokenKey = "AppStatObjectsBroken";

    // One finished run on a level: the overall counter and the level's counter (the latter in memory
    // until the next save point).
    static void CompleteGameplaySession(const std::string& levelId);
    static int CompletedGameplaySessions();
    static int CompletedGameplaySessionsForLevel(const std::string& levelId);
    static int SessionsCount();

    // Counter in the progress integer map (or defaultValue when absent) plus addValue, written back.
    static void AddIntCounterToProgress(const std::string& counterId, int addValue, int defaultValue);
    // The same on the preference store.
    static void AddIntCounter(const std::string& counterId, int addValue, int defaultValue);
    static void AddFloatCounter(const std::string& counterId, float addValue, float defaultValue);
    static void SetIntCounter(const std::string& counterId, int value);

    static int GetIntValue(const std::string& id, int defaultValue);
    static float GetFloatValue(const std::string& id, float defaultValue);
    static std::string GetStringValue(const std::string& id, const std::string& defaultValue);
    static void SetFloatValue(const std::string& id, float value);
    static void SetStringValue(const std::string& id, const std::string& value);
    // Stored as an integer.
    static void SetStringValue(const std::string& id, int value);

    void Start() override;
    void OnApplicationQuit() override;
};
