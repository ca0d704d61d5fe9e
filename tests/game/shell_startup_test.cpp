// Start-up: the frame-rate target, the splash on the real clock and the first scenes.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "game/shell/scene_loader.h"

namespace {

TEST(ShellStartup, SplashStandsOneRealSecondAfterTheFirstFrameThenLoadsTheFirstScenes) {
    engine::Prefs::DeleteAll();
    engine::LogCapture log;
    engine::World world;
    world.Scenes().LoadSceneNow("shell_splash");
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    EXPECT_TRUE(engine::Screen::neverSleep());
    // Paused: the splash waits on the real clock all the same.
    engine::Time::SetTimeScale(0);

    SceneLoader* loader = SceneLoader::Instance();
    // The wait starts at the end of the first frame (0.25 s), so the request comes at 1.25 s.
    for (int frame = 1; frame <= 4; ++frame) {
        world.Step(0.25f);
        EXPECT_FALSE(loader->InProgress()) << "frame " << frame;
    }
    EXPECT_NE(engine::Prefs::GetString("lang", "none"), "none");  // the language was chosen first
    EXPECT_FALSE(log.Contains("Screen resolution = "));
    world.Step(0.25f);
    EXPECT_TRUE(loader->InProgress());
    EXPECT_TRUE(log.Contains("Screen resolution = 1280 x 720"));
    EXPECT_TRUE(log.Contains("Safe area = "));

    bool preloaded = false;
    for (int i = 0; i < 20 && loader->InProgress(); ++i) {
        world.Step(0.25f);
        preloaded |= world.Scenes().FindScene("shell_menu_b") != nullptr;
    }
    EXPECT_TRUE(preloaded);
    EXPECT_EQ(world.Scenes().ActiveScene()->name, "shell_menu_a");
    EXPECT_EQ(world.Scenes().LoadedScenes().size(), 1u);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
