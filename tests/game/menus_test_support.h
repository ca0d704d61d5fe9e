#pragma once
// Shared pieces of the menu tests: a world with its own data folder, the scene loader of the test boot
// scene (its loading screen is "shell_loading"), the game's real menu scenes, and a player's taps and
// drags on their elements.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_query.h"
#include "game/data/level_info.h"
#include "game/data/level_settings.h"
#include "game/data/progress_manager.h"
#include "game/shell/scene_loader.h"
#include "tests/game/data_test_support.h"

namespace menus_test {

constexpr float kFrame = 1.0f / 30.0f;

// Where a scene change ended and whether the loading screen showed on the way.
struct SceneChange {
    std::string scene;
    bool withLoader = false;
};

class MenuTest : public data_test::DataTest {
protected:
    SceneLoader* loader = nullptr;

    void SetUp() override {
        DataTest::SetUp();
        engine::Input::Reset();
        // The loader comes with the boot scene and stays; every menu scene replaces the boot scene.
        world().Scenes().LoadSceneNow("shell_boot");
        loader = SceneLoader::Instance();
    }
    void TearDown() override {
        engine::Input::Reset();
        DataTest::TearDown();
    }

    void Open(const std::string& scene) {
        ReadAllDialogs();
        world().Scenes().LoadSceneNow(scene);
        Frame();
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            world().Step(kFrame);
        }
    }
    std::string ActiveScene() { return world().Scenes().ActiveScene()->name; }
    // The levels' talk dialogs count as read, so none covers the menu being tested (the dialogs have
    // tests of their own).
    static void ReadAllDialogs() {
        ProgressManager* progress = ProgressManager::Instance();
        for (const LevelInfo& level : LevelSettings::Instance()->LevelsInfo) {
            for (const std::string* id :
                 {&level.DialogPrevLocalizationKey, &level.DialogGarageLocalizationKey,
                  &level.DialogPostLocalizationKey}) {
                if (!id->empty()) progress->SetInt(*id + "Dialog", 1);
            }
        }
    }

    // An object by its path from a root object: "Canvas/Strip/Content".
    engine::GameObject* Find(const std::string& path) {
        const auto slash = path.find('/');
        engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->FindChild(path.substr(slash + 1));
    }
    template <class T>
    T* Get(const std::string& path) {
        engine::GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Finger down on the element's centre in one frame, up in the next, as a player taps.
    void Tap(const std::string& path) { TapObject(Find(path)); }
    void TapObject(engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        auto centre = engine::ElementScreenCenter(*target);
        ASSERT_TRUE(centre.has_value());
        engine::Input::BeginFrame();
        engine::Input::InjectTouch(7, engine::TouchPhase::Began, *centre);
        world().Step(kFrame);
        engine::Input::BeginFrame();
        engine::Input::InjectTouch(7, engine::TouchPhase::Ended, *centre);
        world().Step(kFrame);
    }
    // A finger laid on the element, moved by `dx` window pixels over `frames` frames and lifted.
    void Drag(const std::string& path, float dx, int frames, bool holdBeforeLift = false) {
        engine::GameObject* target = Find(path);
        ASSERT_NE(target, nullptr);
        auto start = engine::ElementScreenCenter(*target);
        ASSERT_TRUE(start.has_value());
        engine::Vec2 at = *start;
        engine::Input::BeginFrame();
        engine::Input::InjectTouch(8, engine::TouchPhase::Began, at);
        world().Step(kFrame);
        for (int i = 0; i < frames; ++i) {
            at.x += dx / static_cast<float>(frames);
            engine::Input::BeginFrame();
            engine::Input::InjectTouch(8, engine::TouchPhase::Moved, at);
            world().Step(kFrame);
        }
        if (holdBeforeLift) {
            for (int i = 0; i < 10; ++i) {
                engine::Input::BeginFrame();
                world().Step(kFrame);
            }
        }
        engine::Input::BeginFrame();
        engine::Input::InjectTouch(8, engine::TouchPhase::Ended, at);
        world().Step(kFrame);
    }

    // Runs the scene change that is under way to its end.
    SceneChange FollowLoad() {
        SceneChange change;
        for (int i = 0; i < 600 && loader->InProgress(); ++i) {
            Frame();
            change.withLoader |= ActiveScene() == "shell_loading";
        }
        EXPECT_FALSE(loader->InProgress());
        change.scene = ActiveScene();
        return change;
    }

    // Moves the story on until `levelId` is the current level.
    static void PlayUpTo(const std::string& levelId) {
        ProgressManager* progress = ProgressManager::Instance();
        while (progress->GetCurrentLevel() && progress->GetCurrentLevel()->Id != levelId) {
            if (!progress->OpenNextLevel()) break;
        }
    }
};

}  // namespace menus_test
