// The shell's play button: a real tap starts the scene change, and taps during a scene change are
// ignored.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_query.h"
#include "game/menus/ui_goto_scene_button.h"
#include "game/shell/scene_loader.h"

namespace {

class PlayButtonTest : public ::testing::Test {
protected:
    engine::World world;
    SceneLoader* loader = nullptr;

    void SetUp() override {
        engine::Input::Reset();
        // The loader comes with the boot scene and stays; the buttons' scene replaces it.
        world.Scenes().LoadSceneNow("shell_boot");
        loader = SceneLoader::Instance();
        world.Scenes().LoadSceneNow("menus_scene_buttons");
        Frame();
    }
    void Frame() {
        engine::Input::BeginFrame();
        world.Step(0.125f);
    }
    // Finger down on the element's centre in one frame, up in the next, as a player taps.
    void Tap(const char* path) {
        engine::GameObject* target = engine::GameObject::Find("Canvas")->FindChild(path);
        ASSERT_NE(target, nullptr);
        auto centre = engine::ElementScreenCenter(*target);
        ASSERT_TRUE(centre.has_value());
        engine::Input::BeginFrame();
        engine::Input::InjectTouch(7, engine::TouchPhase::Began, *centre);
        world.Step(0.125f);
        engine::Input::BeginFrame();
        engine::Input::InjectTouch(7, engine::TouchPhase::Ended, *centre);
        world.Step(0.125f);
    }
    UIGotoSceneButton* Button(const char* path) {
        return engine::GameObject::Find("Canvas")->FindChild(path)->GetComponent<UIGotoSceneButton>();
    }
};

TEST_F(PlayButtonTest, TapsDuringASceneChangeAreIgnored) {
    Tap("PlayLevel");
    ASSERT_TRUE(loader->InProgress());
    EXPECT_TRUE(Button("PlayLevel")->IsLocked());

    Tap("PlayMenu");  // would start a second load over the first
    EXPECT_FALSE(Button("PlayMenu")->IsLocked());

    bool sawLoadingScreen = false;
    for (int i = 0; i < 100 && loader->InProgress(); ++i) {
        Frame();
        sawLoadingScreen |= world.Scenes().ActiveScene()->name == "shell_loading";
    }
    EXPECT_TRUE(sawLoadingScreen);
    EXPECT_EQ(world.Scenes().ActiveScene()->name, "shell_level");
}

TEST_F(PlayButtonTest, WorksOnceTheLoaderIsIdleAndLocksAfterItsTap) {
    loader->LoadLevel("menus_scene_buttons", false);
    Tap("PlayMenu");
    EXPECT_FALSE(Button("PlayMenu")->IsLocked());
    for (int i = 0; i < 100 && loader->InProgress(); ++i) Frame();

    // The reloaded scene's buttons answer again.
    Tap("PlayMenu");
    EXPECT_TRUE(loader->InProgress());
    EXPECT_TRUE(Button("PlayMenu")->IsLocked());
    for (int i = 0; i < 100 && loader->InProgress(); ++i) Frame();
    EXPECT_EQ(world.Scenes().ActiveScene()->name, "shell_menu_b");
}

}  // namespace
