// Routines over frames: frame, game-time and real-time waits under time scales 0 and 1, nesting,
// stopping by handle and by deactivation.
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// Runs coroutines owned by a component in a small world and checks in which step each wait ends.
// The Runner's routines push entries into one shared log around their waits, so its contents show
// how far each one got. The fixture makes an empty scene and one object with a Runner; a test
// starts routines on it, moves time with Step, then compares the log or the world's count of live
// routines.
class Runner : public Component {
    VR_COMPONENT(Runner)
public:
    std::vector<std::string> log;
    Routine Frames() {
        log.push_back("start");
        co_await WaitFrame{};
        log.push_back("frame1");
        co_await WaitFrame{};
        log.push_back("frame2");
    }
    Routine GameWait(float s) {
        co_await WaitSeconds{s};
        log.push_back("game");
    }
    Routine RealWait(float s) {
        co_await WaitRealSeconds{s};
        log.push_back("real");
    }
    Routine Inner() {
        log.push_back("inner-start");
        co_await WaitFrame{};
        log.push_back("inner-end");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer-after");
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("flag");
    }
    Routine EndOfFrame() {
        co_await WaitEndOfFrame{};
        log.push_back("eof");
    }
    bool flag = false;
};

struct Fixture : ::testing::Test {
    World world;
    Runner* r = nullptr;
    void SetUp() override {
        world.Scenes().CreateEmptyScene("s");
        r = GameObject::Create("R")->AddComponent<Runner>();
    }
    // Steps first and looks afterwards, so the answer counts from 1 and an entry already in the
    // log still costs one step. Returns -1 when max steps pass without it.
    int FramesUntil(const std::string& entry, float dt, int max = 1000) {
        for (int i = 1; i <= max; ++i) {
            world.Step(dt);
            if (std::find(r->log.begin(), r->log.end(), entry) != r->log.end()) return i;
        }
        return -1;
    }
};

TEST_F(Fixture, RunsAtOnceToFirstWaitThenOncePerFrame) {
    r->StartRoutine(r->Frames());
    EXPECT_EQ(r->log, std::vector<std::string>{"start"});
    world.Step(0.016f);
    EXPECT_EQ(r->log.back(), "frame1");
    world.Step(0.016f);
    EXPECT_EQ(r->log.back(), "frame2");
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(Fixture, GameSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
    world.Clock().timeScale = 0;
    r->StartRoutine(r->GameWait(0.5f));
    r->StartRoutine(r->RealWait(0.5f));
    // Real time ignores the scale: five steps of 0.1 s make up the 0.5 s.
    EXPECT_EQ(FramesUntil("real", 0.1f), 5);
    for (int i = 0; i < 20; ++i) world.Step(0.1f);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "game"), 0);
    world.Clock().timeScale = 1;
    // The 25 steps at scale 0 gave the game wait nothing, so it still needs its full 0.5 s, five
    // more steps.
    EXPECT_EQ(FramesUntil("game", 0.1f), 5);
}

TEST_F(Fixture, GameSecondsFollowTheTimeScale) {
    world.Clock().timeScale = 2;
    r->StartRoutine(r->GameWait(1.0f));
    // Each step counts for 0.1 x 2 = 0.2 game seconds, so one second takes five steps.
    EXPECT_EQ(FramesUntil("game", 0.1f), 5);
}

TEST_F(Fixture, NestedRoutineResumesItsCallerInTheSameFrame) {
    r->StartRoutine(r->Outer());
    EXPECT_EQ(r->log, std::vector<std::string>{"inner-start"});
    world.Step(0.016f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"inner-start", "inner-end", "outer-after"}));
    world.Step(0.016f);
    // The flag is still false, so WaitUntil holds the routine and the log stays at three entries.
    EXPECT_EQ(r->log.size(), 3u);
    r->flag = true;
    world.Step(0.016f);
    EXPECT_EQ(r->log.back(), "flag");
}

TEST_F(Fixture, StopByHandleAndByDeactivation) {
    RoutineHandle h = r->StartRoutine(r->Frames());
    r->StopRoutine(h);
    // StopRoutine also sets the caller's handle to 0, the value a refused start returns.
    EXPECT_EQ(h, 0u);
    world.Step(0.016f);
    EXPECT_EQ(r->log, std::vector<std::string>{"start"});
    r->log.clear();
    r->StartRoutine(r->Outer());
    r->gameObject().SetActive(false);
    world.Step(0.016f);
    EXPECT_EQ(r->log, std::vector<std::string>{"inner-start"});  // the inner one died with it
    EXPECT_EQ(world.Routines().Count(), 0u);
    EXPECT_EQ(r->StartRoutine(r->Frames()), 0u);  // an inactive object cannot start routines
}

TEST_F(Fixture, EndOfFrameWaitsForEndFrame) {
    r->StartRoutine(r->EndOfFrame());
    // Update and EndFrame are called apart so the log can be read between them.
    world.Update(0.016f);
    EXPECT_TRUE(r->log.empty());
    world.EndFrame();
    EXPECT_EQ(r->log, std::vector<std::string>{"eof"});
}

TEST_F(Fixture, DestroyingTheOwnerStopsItsRoutines) {
    r->StartRoutine(r->GameWait(0.1f));
    GameObject::Destroy(&r->gameObject());
    world.Step(0.016f);
    EXPECT_EQ(world.Routines().Count(), 0u);
    for (int i = 0; i < 20; ++i) world.Step(0.016f);  // and nothing touches the freed component
}

}  // namespace
