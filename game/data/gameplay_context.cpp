/*
 * Keeps the chosen rover and level in a per-world store and mirrors each choice into the saved
 * progress as an id. The first Instance call turns the saved ids back into catalog entries; Init
 * replaces the live context with given choices instead. Both paths go through the setters, so
 * restoring a choice also writes it.
 */
#include "game/data/gameplay_context.h"

#include <memory>

#include "engine/core/world.h"
#include "game/data/level_settings.h"
#include "game/data/progress_manager.h"
#include "game/data/rover_settings.h"

namespace {

// The world's live context and whether one was ever made.
class GameplayContextStore : public engine::WorldSystem {
public:
    explicit GameplayContextStore(engine::World& /*world*/) {}
    static GameplayContextStore& Current() { return engine::World::Current().System<GameplayContextStore>(); }

    std::unique_ptr<GameplayContext> instance;
    bool initialized = false;
};

}  // namespace

// The public constructor delegates here, so a context made either way sets the flag. Reset drops
// only the instance and leaves the flag alone.
GameplayContext::GameplayContext() {
    GameplayContextStore::Current().initialized = true;
}

bool GameplayContext::IsInitialized() {
    return GameplayContextStore::Current().initialized;
}

void GameplayContext::Reset() {
    // Without a world there is no context to drop, and asking for the current one would have
    // nothing to return.
    if (!engine::World::HasCurrent()) return;
    if (auto* store = engine::World::Current().FindSystem<GameplayContextStore>()) store->instance.reset();
}

GameplayContext::GameplayContext(const RoverInfo* selectedRover, const LevelInfo* selectedLevel)
    : GameplayContext() {
    SetSelectedRover(selectedRover);
    SetSelectedLevel(selectedLevel);
}

GameplayContext* GameplayContext::Instance() {
    std::unique_ptr<GameplayContext>& instance = GameplayContextStore::Current().instance;
    if (instance) return instance.get();
    instance.reset(new GameplayContext());
    ProgressManager* progress = ProgressManager::Instance();
    const std::string roverId = progress->GetString(kCarIdKey, "");
    if (!roverId.empty()) {
        const RoverSettings* rovers = RoverSettings::Instance();
        // An id the catalog does not know gives null here, and the setter then saves an empty id
        // over it.
        instance->SetSelectedRover(rovers ? rovers->GetRoverInfoById(roverId) : nullptr);
    }
    const std::string levelId = progress->GetString(kLevelIdKey, "");
    if (!levelId.empty()) {
        const LevelSettings* levels = LevelSettings::Instance();
        instance->SetSelectedLevel(levels ? levels->GetLevelInfoById(levelId) : nullptr);
    }
    return instance.get();
}

void GameplayContext::Init(const RoverInfo* roverInfo, const LevelInfo* levelInfo) {
    // The new context is built, and its ids saved, before the old one is destroyed. Pointers from
    // earlier Instance calls are invalid afterwards.
    GameplayContextStore::Current().instance = std::make_unique<GameplayContext>(roverInfo, levelInfo);
}

void GameplayContext::SetSelectedRover(const RoverInfo* rover) {
    _selectedRover = rover;
    ProgressManager::Instance()->SetString(kCarIdKey, rover ? rover->Id : std::string());
}

void GameplayContext::SetSelectedLevel(const LevelInfo* level) {
    _selectedLevel = level;
    ProgressManager::Instance()->SetString(kLevelIdKey, level ? level->Id : std::string());
}
