/*
 * Keeps named counters in two stores: Prefs for overall figures and ProgressManager for those that
 * belong to one player's progress. The Add functions read the old value, or the default when there
 * is none, add to it and write it back at once. The component feeds two of the counters from its
 * own life cycle, at Start and at quit, while finished runs are reported from outside.
 */
#include "game/data/app_stat.h"

#include "engine/core/prefs.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "game/data/progress_manager.h"

VR_REGISTER_COMPONENT(AppStat);

using engine::Prefs;

namespace {
// Counters only grow; past the 32-bit range they wrap instead of being undefined.
int WrappingAdd(int a, int b) {
    // Signed overflow is undefined in C++, unsigned is not: 2147483647 plus 1 becomes -2147483648.
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
}  // namespace

void AppStat::Start() {
    // Keeps the object through scene changes, so that it is still there at quit to add the running
    // time.
    gameObject().DontDestroyOnLoad();
    AddIntCounter(kSessionsCountKey, 1, 0);
}

void AppStat::OnApplicationQuit() {
    // The clock gives the whole time since startup, so this may be added only once per run.
    AddFloatCounter(kPlayedTimeKey, static_cast<float>(engine::Time::realtimeSinceStartup()), 0.0f);
}

void AppStat::CompleteGameplaySession(const std::string& levelId) {
    AddIntCounter(kCompletedGameplaySessionsKey, 1, 0);
    // The level id is appended to the overall key: level "3" counts under
    // "AppStatCompletedGameplaySessions3".
    AddIntCounterToProgress(kCompletedGameplaySessionsKey + levelId, 1, 0);
}

int AppStat::CompletedGameplaySessions() {
    return Prefs::GetInt(kCompletedGameplaySessionsKey, 0);
}

int AppStat::CompletedGameplaySessionsForLevel(const std::string& levelId) {
    return ProgressManager::Instance()->GetInt(kCompletedGameplaySessionsKey + levelId, 0);
}

int AppStat::SessionsCount() {
    return Prefs::GetInt(kSessionsCountKey, 0);
}

// The progress manager has to exist before this is called.
void AppStat::AddIntCounterToProgress(const std::string& counterId, int addValue, int defaultValue) {
    ProgressManager* progress = ProgressManager::Instance();
    progress->SetInt(counterId, WrappingAdd(progress->GetInt(counterId, defaultValue), addValue));
}

void AppStat::AddIntCounter(const std::string& counterId, int addValue, int defaultValue) {
    Prefs::SetInt(counterId, WrappingAdd(Prefs::GetInt(counterId, defaultValue), addValue));
}

void AppStat::AddFloatCounter(const std::string& counterId, float addValue, float defaultValue) {
    Prefs::SetFloat(counterId, Prefs::GetFloat(counterId, defaultValue) + addValue);
}

void AppStat::SetIntCounter(const std::string& counterId, int value) {
    Prefs::SetInt(counterId, value);
}

int AppStat::GetIntValue(const std::string& id, int defaultValue) {
    return Prefs::GetInt(id, defaultValue);
}
float AppStat::GetFloatValue(const std::string& id, float defaultValue) {
    return Prefs::GetFloat(id, defaultValue);
}
std::string AppStat::GetStringValue(const std::string& id, const std::string& defaultValue) {
    return Prefs::GetString(id, defaultValue);
}
void AppStat::SetFloatValue(const std::string& id, float value) {
    Prefs::SetFloat(id, value);
}
void AppStat::SetStringValue(const std::string& id, const std::string& value) {
    Prefs::SetString(id, value);
}
// Goes to the integer setter, so read it back with GetIntValue.
void AppStat::SetStringValue(const std::string& id, int value) {
    Prefs::SetInt(id, value);
}
