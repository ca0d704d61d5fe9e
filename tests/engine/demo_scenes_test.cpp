// The engine's demo scenes, which only the demo program and these tests carry: each loads with its
// demo components and runs, and the key mover follows the arrow keys.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace {

TEST(DemoScenes, EveryDemoSceneLoadsAndRuns) {
    for (const char* scene : {"EngineDemo", "PresentationDemo", "PhysicsDemo"}) {
        SCOPED_TRACE(scene);
        engine::World world;
        ASSERT_NO_THROW(world.Scenes().LoadSceneNow(scene));
        EXPECT_FALSE(world.Objects().empty());
        for (int frame = 0; frame < 30; ++frame) world.Step(1.0f / 60);
    }
}

TEST(DemoScenes, TheKeyMoverFollowsTheRightArrow) {
    engine::World world;
    world.Scenes().LoadSceneNow("EngineDemo");
    engine::GameObject* mover = world.FindObject("Mover");
    ASSERT_NE(mover, nullptr);
    engine::Input::Reset();
    engine::Input::InjectKey(SDLK_RIGHT, true);
    for (int frame = 0; frame < 60; ++frame) {
        engine::Input::BeginFrame();
        world.Step(1.0f / 60);
    }
    engine::Input::InjectKey(SDLK_RIGHT, false);
    engine::Input::Reset();
    EXPECT_NEAR(mover->transform().position().x, 3.0f, 0.1f);  // 3 units a second for one second
}

}  // namespace
