#include "game/data/gameplay_context.h"

#include "game/data/level_settings.h"
#include "game/data/progress_manager.h"
#include "game/data/rover_settings.h"

GameplayContext::GameplayContext() {
    IsInitialized = true;
}

GameplayContext::GameplayContext(const RoverInfo* selectedRover, const LevelInfo* selectedLevel)
    : GameplayContext() {
    SetSelectedRover(selectedRover);
    SetSelectedLevel(selectedLevel);
}

GameplayContext* GameplayContext::Instance() {
    if (_instance) return _instance.get();
    _instance.reset(new GameplayContext());
    ProgressManager* progress = ProgressManager::Instance();
    const std::string roverId = progress->GetString(kCarIdKey, "");
    if (!roverId.empty()) {
        const RoverSettings* rovers = RoverSettings::Instance();
        _instance->SetSelectedRover(rovers ? rovers->GetRoverInfoById(roverId) : nullptr);
    }
    const std::string levelId = progress->GetString(kLevelIdKey, "");
    if (!levelId.empty()) {
        const LevelSettings* levels = LevelSettings::Instance();
        _instance->SetSelectedLevel(levels ? levels->GetLevelInfoById(levelId) : nullptr);
    }
    return _instance.get();
}

void GameplayContext::Init(const RoverInfo* roverInfo, const LevelInfo* levelInfo) {
    _instance = std::make_unique<GameplayContext>(roverInfo, levelInfo);
}

void GameplayContext::SetSelectedRover(const RoverInfo* rover) {
    _selectedRover = rover;
    ProgressManager::Instance()->SetString(kCarIdKey, rover ? rover->Id : std::string());
}

void GameplayContext::SetSelectedLevel(const LevelInfo* level) {
    _selectedLevel = level;
    ProgressManager::Instance()->SetString(kLevelIdKey, level ? level->Id : std::string());
}
