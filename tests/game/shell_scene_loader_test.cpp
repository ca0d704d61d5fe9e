// The scene loader: fades on the real clock, the loading screen between two covers, preloads before
// the final scene, the progress rule and the time-scale reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/scene_pictures.h"
#include "engine/ui/image.h"
#include "game/shell/scene_loader.h"

namespace {

// Exact binary fractions: a 0.5 s fade over 0.125 s frames moves the alpha by 0.25 a frame.
constexpr float kDt = 0.125f;

engine::GameObject* Canvas(SceneLoader& loader) {
    return loader.gameObject().FindChild("LoaderCanvas");
}
engine::Image* Fade(SceneLoader& loader) {
    return loader.gameObject().FindChild("LoaderCanvas/Fade")->GetComponent<engine::Image>();
}

// One frame of a timeline in a few words, for comparing two runs.
std::string Describe(engine::World& world, SceneLoader& loader) {
    return world.Scenes().ActiveScene()->name + (Canvas(loader)->activeSelf() ? " covered " : " open ") +
           std::to_string(Fade(loader)->color.a) + " " + std::to_string(loader.Progress());
}

// What the player could see after one frame.
struct FrameRecord {
    std::string scene;
    bool inProgress = false;
    float progress = 0;
    bool covered = false;  // the fade canvas is shown
    engine::Color fade;
    std::vector<std::string> loaded;
};

class SceneLoaderTest : public ::testing::Test {
protected:
    engine::World world;
    SceneLoader* loader = nullptr;

    void Boot(const char* scene) {
        world.Scenes().LoadSceneNow(scene);
        loader = SceneLoader::Instance();
        world.Step(kDt);
    }

    FrameRecord Snapshot() {
        FrameRecord r;
        r.scene = world.Scenes().ActiveScene()->name;
        r.inProgress = loader->InProgress();
        r.progress = loader->Progress();
        r.covered = Canvas(*loader)->activeSelf();
        r.fade = Fade(*loader)->color;
        for (engine::Scene* s : world.Scenes().LoadedScenes()) r.loaded.push_back(s->name);
        return r;
    }

    // Steps until the request is over; the first record is the state right after the request.
    std::vector<FrameRecord> RunUntilIdle(float dt = kDt, int maxFrames = 300) {
        std::vector<FrameRecord> frames{Snapshot()};
        for (int i = 0; i < maxFrames && loader->InProgress(); ++i) {
            world.Step(dt);
            frames.push_back(Snapshot());
        }
        EXPECT_FALSE(loader->InProgress()) << "the request never ended";
        return frames;
    }

    static int FirstFrameIn(const std::vector<FrameRecord>& frames, const std::string& scene) {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (frames[i].scene == scene) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(SceneLoaderTest, RegistersKeepsItselfAndHidesItsCanvas) {
    Boot("shell_boot");
    EXPECT_EQ(loader->gameObject().name(), "SceneLoader");
    EXPECT_TRUE(loader->gameObject().scene()->keepsObjects);
    EXPECT_FALSE(Snapshot().covered);
    EXPECT_FALSE(loader->InProgress());
}

TEST_F(SceneLoaderTest, InstanceWithoutLoaderMakesOneThatStillLoads) {
    world.Scenes().CreateEmptyScene("start");
    SceneLoader* made = SceneLoader::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "SceneLoader");
    EXPECT_EQ(SceneLoader::Instance(), made);
    made->LoadLevel("shell_menu_a", false);
    EXPECT_TRUE(made->InProgress());
    for (int i = 0; i < 50 && made->InProgress(); ++i) world.Step(kDt);
    EXPECT_FALSE(made->InProgress());
    EXPECT_EQ(world.Scenes().ActiveScene()->name, "shell_menu_a");
    EXPECT_EQ(SceneLoader::Instance(), made);  // survived the scene change
}

TEST_F(SceneLoaderTest, OneNameRequestCoversLoadsAndUncovers) {
    Boot("shell_boot");
    loader->LoadLevel("shell_menu_a", false);
    auto frames = RunUntilIdle();

    ASSERT_TRUE(frames.front().inProgress);
    EXPECT_TRUE(frames.front().covered);
    // The fade moves at once, then a quarter a frame, keeping the image's own colour.
    std::vector<float> fadeIn;
    for (int i = 0; i < 4; ++i) fadeIn.push_back(frames[i].fade.a);
    EXPECT_EQ(fadeIn, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(frames[2].fade.WithAlpha(1), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    const int switched = FirstFrameIn(frames, "shell_menu_a");
    ASSERT_GE(switched, 4);  // only once fully covered
    EXPECT_FLOAT_EQ(frames[switched].fade.a, 1.0f);
    // The new scene's first frame (which asks for its pictures) stays covered; the fade-out starts
    // from 1 on the frame after it and ends with the canvas hidden.
    ASSERT_GE(frames.size(), static_cast<size_t>(switched) + 6);
    EXPECT_FLOAT_EQ(frames[switched + 1].fade.a, 1.0f);
    std::vector<float> fadeOut;
    for (int i = switched + 2; i <= switched + 5; ++i) fadeOut.push_back(frames[i].fade.a);
    EXPECT_EQ(fadeOut, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
    // Held at 90 % of a single scene, then whole once the scene is in.
    std::vector<float> seen;
    for (auto& f : frames) {
        if (seen.empty() || seen.back() != f.progress) seen.push_back(f.progress);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.9f, 1.0f}));
    EXPECT_FALSE(frames.back().covered);
    EXPECT_EQ(frames.back().loaded, std::vector<std::string>{"shell_menu_a"});
}

TEST_F(SceneLoaderTest, PreloadsComeFirstAdditivelyAndCountInProgress) {
    Boot("shell_boot");
    loader->LoadLevels({"shell_menu_b", "shell_level"}, false);
    auto frames = RunUntilIdle();

    bool preloadedBesideBoot = false;
    bool heldAtNinetyFivePercent = false;
    for (auto& f : frames) {
        if (f.loaded == std::vector<std::string>{"shell_boot", "shell_menu_b"}) preloadedBesideBoot = true;
        if (f.progress == (0.9f + 1.0f) / 2.0f) heldAtNinetyFivePercent = true;
        EXPECT_TRUE(f.progress >= 0 && f.progress <= 1);
    }
    EXPECT_TRUE(preloadedBesideBoot);
    EXPECT_TRUE(heldAtNinetyFivePercent);
    EXPECT_EQ(frames.back().loaded, std::vector<std::string>{"shell_level"});
    EXPECT_FLOAT_EQ(frames.back().progress, 1.0f);
}

TEST_F(SceneLoaderTest, LoadingScreenShowsBetweenTwoCovers) {
    Boot("shell_boot");
    loader->LoadLevel("shell_level", true);
    auto frames = RunUntilIdle();

    const int loading = FirstFrameIn(frames, "shell_loading");
    const int level = FirstFrameIn(frames, "shell_level");
    ASSERT_GT(loading, 0);
    ASSERT_GT(level, loading);
    // The loading screen is uncovered for a while, then covered again before the level comes in.
    bool uncoveredOnLoadingScreen = false;
    for (int i = loading; i < level; ++i) uncoveredOnLoadingScreen |= !frames[i].covered;
    EXPECT_TRUE(uncoveredOnLoadingScreen);
    EXPECT_TRUE(frames[level - 1].covered);
    EXPECT_TRUE(frames[level].covered);
    // The loading screen's own load does not count as progress.
    EXPECT_FLOAT_EQ(frames[loading].progress, 0.0f);
    EXPECT_EQ(frames.back().loaded, std::vector<std::string>{"shell_level"});
    EXPECT_FALSE(frames.back().covered);
}

TEST(SceneLoaderEmptyLoaderName, BehavesAsWithoutTheLoadingScreen) {
    auto run = [](const char* boot, bool withLevelLoader) {
        engine::World world;
        world.Scenes().LoadSceneNow(boot);
        world.Step(kDt);
        SceneLoader* loader = SceneLoader::Instance();
        loader->LoadLevel("shell_menu_a", withLevelLoader);
        std::vector<std::string> timeline;
        for (int i = 0; i < 100 && loader->InProgress(); ++i) {
            world.Step(kDt);
            timeline.push_back(Describe(world, *loader));
        }
        EXPECT_FALSE(loader->InProgress());
        for (auto& line : timeline) {
            if (line.rfind(boot, 0) == 0) line.replace(0, std::string(boot).size(), "boot");
        }
        return timeline;
    };
    auto withEmptyName = run("shell_boot_no_loader", true);
    auto without = run("shell_boot", false);
    EXPECT_EQ(withEmptyName, without);
    for (auto& line : withEmptyName) EXPECT_EQ(line.find("shell_loading"), std::string::npos) << line;
}

// Stands in for the renderer: this many pictures of the world's scenes are on their way.
void PicturesOnTheirWay(engine::World& world, int pending) {
    world.System<engine::ScenePictures>().pending = pending;
}

TEST_F(SceneLoaderTest, ScreenStaysCoveredWhileTheNewScenesPicturesAreOnTheirWay) {
    Boot("shell_boot");
    loader->LoadLevel("shell_menu_a", false);
    std::vector<FrameRecord> frames{Snapshot()};
    int arrived = -1;
    for (int i = 0; i < 100 && loader->InProgress(); ++i) {
        world.Step(kDt);
        frames.push_back(Snapshot());
        if (arrived < 0 && frames.back().scene == "shell_menu_a") arrived = i + 1;
        // The scene's first frames turn its pictures into textures, a few a frame: 3, 2, 1, none.
        if (arrived >= 0) PicturesOnTheirWay(world, std::max(0, 3 - (i + 1 - arrived)));
    }
    ASSERT_GT(arrived, 0);
    ASSERT_FALSE(loader->InProgress());
    // Without pictures the fade starts two frames after the switch; each frame with some still on
    // their way when the loader looks holds it back one more.
    for (int i = arrived; i <= arrived + 3; ++i) {
        EXPECT_TRUE(frames[size_t(i)].covered) << i;
        EXPECT_FLOAT_EQ(frames[size_t(i)].fade.a, 1.0f) << i;
    }
    EXPECT_FLOAT_EQ(frames[size_t(arrived) + 4].fade.a, 0.75f);
    EXPECT_FALSE(frames.back().covered);
}

TEST_F(SceneLoaderTest, PicturesThatNeverArriveDoNotKeepTheScreenCoveredForGood) {
    Boot("shell_boot");
    loader->LoadLevel("shell_menu_a", false);
    PicturesOnTheirWay(world, 5);  // a renderer that stopped drawing with pictures on their way
    int covered = 0;
    for (int i = 0; i < 200 && loader->InProgress(); ++i) {
        world.Step(kDt);
        covered += Snapshot().covered;
    }
    EXPECT_FALSE(loader->InProgress());
    EXPECT_FALSE(Snapshot().covered);
    // Two seconds of waiting at most, beside the two fades and the load.
    EXPECT_LE(covered * kDt, 2.0f + 1.5f);
    EXPECT_GE(covered * kDt, 2.0f);
}

TEST_F(SceneLoaderTest, ZeroTransitionTimeFadesWithinOneFrameEvenOnAZeroFrameTime) {
    Boot("shell_boot_instant");
    loader->LoadLevel("shell_menu_a", false);
    EXPECT_TRUE(Snapshot().covered);
    EXPECT_FLOAT_EQ(Snapshot().fade.a, 1.0f);  // covered in the very first step
    // Zero-length frames give a step of 0 / 0 if divided blindly: the alpha must still jump cleanly.
    auto frames = RunUntilIdle(0.0f, 20);
    for (auto& f : frames) EXPECT_TRUE(f.fade.a == 0.0f || f.fade.a == 1.0f) << f.fade.a;
    EXPECT_EQ(frames.back().scene, "shell_menu_a");
    EXPECT_FALSE(frames.back().covered);
    EXPECT_LE(frames.size(), 8u);
}

TEST(SceneLoaderPaused, FadesOnRealTimeAndStartsTheNextSceneUnpaused) {
    auto run = [](float timeScale) {
        engine::World world;
        world.Scenes().LoadSceneNow("shell_boot");
        world.Step(kDt);
        engine::Time::SetTimeScale(timeScale);
        world.Step(kDt);
        SceneLoader* loader = SceneLoader::Instance();
        loader->LoadLevel("shell_level", true);
        std::vector<std::string> timeline{Describe(world, *loader)};
        for (int i = 0; i < 100 && loader->InProgress(); ++i) {
            world.Step(kDt);
            timeline.push_back(Describe(world, *loader));
        }
        EXPECT_FALSE(loader->InProgress());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        return timeline;
    };
    EXPECT_EQ(run(0.0f), run(1.0f));
}

TEST_F(SceneLoaderTest, EmptyRequestIsRefusedWithoutHanging) {
    Boot("shell_boot");
    engine::LogCapture log;
    loader->LoadLevels({}, false);
    EXPECT_FALSE(loader->InProgress());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SceneLoader"));
}

TEST_F(SceneLoaderTest, UnknownSceneEndsTheRunWithAContentErrorNamingIt) {
    // A scene that does not exist is a dead end behind the fade: the run ends on it (exit 3).
    Boot("shell_boot");
    loader->LoadLevels({"no_such_preload", "no_such_scene"}, true);
    try {
        RunUntilIdle();
        FAIL() << "the load carried on";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("no_such_preload"), std::string::npos) << e.what();
    }
}

}  // namespace
