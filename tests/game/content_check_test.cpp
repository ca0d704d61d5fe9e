// The shipped content has no dead ends: every scene that a scene, a catalog or the code can load
// exists, every template a scene or template names exists, catalog ids are unique, and every upgrade
// ladder has steps, the first of them free. The names are read from the content itself, so a scene or
// button added later is checked as soon as it names something.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/menus/ui_base_button.h"
#include "game/menus/ui_game_mode_panel_controller.h"
#include "game/menus/ui_level_view.h"
#include "game/popups/closing_dialog.h"
#include "game/popups/story_screen_controller.h"
#include "game/world/game_result.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kAssets = VR_SOURCE_ASSETS;

// A field holds scene names when its name says so ("SceneName", "TargetScene", "_scenesToLoad",
// "_nextScene", "_menuScenesList") or it names the loading screen ("_levelLoaderName").
bool NamesScenes(const std::string& key) {
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("scene") != std::string::npos || key == "_levelLoaderName";
}

struct Named {
    std::string name;
    std::string where;  // file and field
};

void Collect(const Json& j, const std::string& file, std::vector<Named>& scenes,
             std::vector<Named>& templates) {
    if (j.is_array()) {
        for (const Json& item : j) Collect(item, file, scenes, templates);
        return;
    }
    if (!j.is_object()) return;
    for (const auto& [key, value] : j.items()) {
        if (key == "template" && value.is_string()) templates.push_back({value.get<std::string>(), file});
        if (NamesScenes(key)) {
            auto add = [&, field = std::string(key)](const Json& v) {
                // "#id" is a reference to an object, not a scene ("_loaderCanvas" and the like).
                if (v.is_string() && v.get<std::string>().rfind('#', 0) != 0) {
                    scenes.push_back({v.get<std::string>(), file + ": field \"" + field + "\""});
                }
            };
            if (value.is_array()) {
                for (const Json& v : value) add(v);
            } else {
                add(value);
            }
        }
        Collect(value, file, scenes, templates);
    }
}

Json Read(const std::string& path) {
    return engine::Resources::ReadJson(path);
}

bool SceneExists(const std::string& name) {
    return fs::exists(kAssets + "/scenes/" + name + ".json");
}

class ContentCheck : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"scenes", "Objects", "Settings"}) {
            for (const auto& entry : fs::recursive_directory_iterator(kAssets + "/" + folder)) {
                if (entry.path().extension() != ".json") continue;
                const std::string file = entry.path().string();
                Collect(Read(file), file.substr(kAssets.size() + 1), scenes, templates);
            }
        }
    }
    std::vector<Named> scenes;
    std::vector<Named> templates;
};

TEST_F(ContentCheck, EverySceneThatContentOrCodeCanLoadExists) {
    ASSERT_FALSE(scenes.empty());
    // Names the code holds: the first scene, the result window's ways out, the main menu's modes, the
    // level map's way to the hangar, the closing dialog and the story screens.
    std::vector<Named> all = scenes;
    all.push_back({"Splash", "game/main.cpp: the first scene"});
    for (GameResult r : {GameResult::LevelComplete, GameResult::OutOfBattery, GameResult::Crashed}) {
        all.push_back({UIResultWindowController::NextScene(r), "the result window"});
    }
    all.push_back({UIGameModePanelController::kStoryScene, "the main menu's story mode"});
    all.push_back({UIGameModePanelController::kHangarScene, "the main menu's free ride"});
    all.push_back({UILevelView::kHangarScene, "the level map"});
    all.push_back({ClosingDialog::kCreditsScene, "the closing dialog"});
    all.push_back({StoryScreenController::kNextScene, "the story screens"});
    for (const Named& n : all)
        EXPECT_TRUE(SceneExists(n.name)) << "\"" << n.name << "\" named by " << n.where;
    // The loading screen and every level are among them.
    auto named = [&](const std::string& key) {
        return std::any_of(scenes.begin(), scenes.end(), [&](const Named& n) {
            return n.where.find("\"" + key + "\"") != std::string::npos;
        });
    };
    EXPECT_TRUE(named("_levelLoaderName"));
    EXPECT_TRUE(named("SceneName"));
}

TEST_F(ContentCheck, EveryTemplateThatIsNamedExists) {
    ASSERT_FALSE(templates.empty());
    for (const Named& t : templates) {
        EXPECT_TRUE(engine::Resources::TemplateExists(t.name)) << "\"" << t.name << "\" named by " << t.where;
    }
}

TEST_F(ContentCheck, CatalogIdsAreUniqueAndEveryRoverAndLevelIsThere) {
    const Json levels = Read(kAssets + "/Settings/Levels/LevelSettings.json");
    const Json rovers = Read(kAssets + "/Settings/Rovers/RoverSettings.json");
    std::set<std::string> levelIds, roverIds;
    for (const Json& level : levels["LevelsInfo"]) {
        const std::string id = level["Id"];
        EXPECT_TRUE(levelIds.insert(id).second) << "level id \"" << id << "\" is used twice";
        EXPECT_TRUE(SceneExists(level["SceneName"])) << "level " << id;
        roverIds.insert(level["RoverId"].get<std::string>());
    }
    std::set<std::string> catalogRovers;
    for (const Json& rover : rovers["RoverInfos"]) {
        const std::string id = rover["Id"];
        EXPECT_TRUE(catalogRovers.insert(id).second) << "rover id \"" << id << "\" is used twice";
        EXPECT_TRUE(engine::Resources::TemplateExists("Objects/Rovers/" + id)) << "rover " << id;
    }
    for (const std::string& id : roverIds)
        EXPECT_TRUE(catalogRovers.count(id)) << "a level drives rover " << id;
}

TEST_F(ContentCheck, EveryLadderHasStepsWithUniqueIdsAndAFreeFirstStep) {
    const Json rovers = Read(kAssets + "/Settings/Rovers/RoverSettings.json");
    int ladders = 0;
    for (const Json& rover : rovers["RoverInfos"]) {
        std::set<std::string> stepIds;
        for (const auto& [key, ladder] : rover.items()) {
            if (key.size() < 12 || key.substr(key.size() - 12) != "UpgradesInfo") continue;
            ++ladders;
            const std::string where = rover["Id"].get<std::string>() + "." + key;
            ASSERT_TRUE(ladder.is_array() && !ladder.empty()) << where << " has no steps";
            EXPECT_EQ(ladder[0].value("Price", 0), 0) << where << ": the first step is the rover's own";
            for (const Json& step : ladder) {
                EXPECT_TRUE(stepIds.insert(step["Id"].get<std::string>()).second)
                    << where << ": step id " << step["Id"] << " is used twice";
            }
        }
    }
    EXPECT_GE(ladders, 9);
}

}  // namespace
