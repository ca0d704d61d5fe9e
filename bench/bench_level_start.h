#pragma once
// What the level benchmarks share: each run starts the way a new app start would, and the level's own
// rover carries the second gun step, so it shoots what it meets.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/data_folder.h"
#include "engine/core/prefs.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_info.h"
#include "game/data/level_settings.h"
#include "game/data/progress_manager.h"
#include "game/data/rover_info.h"
#include "game/data/rover_settings.h"
#include "game/hud/ui_tutorial_controller.h"

namespace bench {

inline std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// A fresh data folder and preference store for every run. `tool` names the folder's owner. The folder
// of the run before goes (once the preference writer has written what it had), and the last one goes
// when the benchmark ends, so runs leave nothing behind in the temporary folder.
inline void FreshStart(const char* tool) {
    struct Folders {
        std::filesystem::path current;
        void Drop() {
            std::error_code ignored;
            if (!current.empty()) std::filesystem::remove_all(current, ignored);
            current.clear();
        }
        // At exit the preference writer may be gone already: only the folder goes.
        ~Folders() { Drop(); }
    };
    static Folders folders;
    static int run = 0;
    if (!folders.current.empty()) {
        engine::Prefs::Save();  // waits for the writer, which keeps earlier writes in order
        folders.Drop();
    }
    folders.current =
        std::filesystem::temp_directory_path() /
        (std::string("voltrover-") + tool + "-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
    std::filesystem::remove_all(folders.current);
    engine::DataFolder::Use(folders.current.string());
    engine::Prefs::DeleteAll();
}

// Selects the level and its rover and buys the rover's second gun step. With `skipLaterTutorials`, a
// level after the first plays as it does for a player who has been through the tutorial.
inline void ArmTheGun(const std::string& scene, bool skipLaterTutorials) {
    const LevelInfo* level = nullptr;
    for (const LevelInfo& info : LevelSettings::Instance()->LevelsInfo) {
        if (info.SceneName == scene) {
            level = &info;
            break;
        }
    }
    if (!level) return;
    GameplayContext::Instance()->SetSelectedLevel(level);
    const RoverInfo* rover = RoverSettings::Instance()->GetRoverInfoById(level->RoverId);
    if (!rover) return;
    GameplayContext::Instance()->SetSelectedRover(rover);
    if (rover->GunUpgradesInfo.size() < 2) return;
    ProgressManager* progress = ProgressManager::Instance();
    if (skipLaterTutorials && &LevelSettings::Instance()->LevelsInfo.front() != level) {
        progress->SetInt(UITutorialController::kFirstStartKey, 1);
        progress->SetInt(UITutorialController::kTurboStepKey, 1);
    }
    progress->GiveCurrency("Credit", 1000000);
    progress->BuyUpgrade(rover->Id, rover->GunUpgradesInfo[1].Id);
}

}  // namespace bench
