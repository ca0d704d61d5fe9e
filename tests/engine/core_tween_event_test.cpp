// Tweens on the game and real clocks, and events that stay safe while listeners change.
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// Steps a world in slices of 0.1 s and checks the values that tweens write, then checks an Event
// by itself. A tween is started by a static call, advances inside World::Step on the game or the
// real clock, and leaves the world's tween list once it ends or its target is destroyed.
struct TweenFixture : ::testing::Test {
    World world;
    void SetUp() override { world.Scenes().CreateEmptyScene("s"); }
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
};

TEST_F(TweenFixture, GameClockStopsWhenPausedRealClockDoesNot) {
    float game = 0, real = 0;
    Tween::Float(0, 10, 1.0f, [&](float v) { game = v; });
    Tween::Float(0, 10, 1.0f, [&](float v) { real = v; }).SetRealtime(true);
    world.Clock().timeScale = 0;
    Run(5);
    EXPECT_FLOAT_EQ(game, 0.0f);
    // Five steps are 0.5 s of a one second tween, so half of 0 to 10. The game tween makes the
    // same way only after the scale is back at 1.
    EXPECT_NEAR(real, 5.0f, 1e-4);
    world.Clock().timeScale = 1;
    Run(5);
    EXPECT_NEAR(game, 5.0f, 1e-4);
    EXPECT_FLOAT_EQ(real, 10.0f);
}

TEST_F(TweenFixture, CompletionDelayAndCancel) {
    int done = 0;
    GameObject* o = GameObject::Create("O");
    // Delay and duration add up to 0.6 s: two steps of waiting, then four of movement.
    Tween::MoveLocal(*o, {4, 0, 0}, 0.4f).SetDelay(0.2f).OnComplete([&] { ++done; });
    Run(2);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 0.0f);
    Run(4);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 4.0f);
    EXPECT_EQ(done, 1);
    float v = 0;
    TweenId id = Tween::Float(0, 1, 1, [&](float x) { v = x; }).id();
    Run(2);
    Tween::Cancel(id);
    float frozen = v;
    Run(10);
    EXPECT_FLOAT_EQ(v, frozen);
    Tween::ScaleTo(*o, {2, 2, 1}, 1.0f);
    // Cancelled before any step ran, so the scale never leaves 1.
    Tween::CancelTarget(o);
    Run(10);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f);
}

TEST_F(TweenFixture, DestroyedTargetsStopTheirTweens) {
    GameObject* o = GameObject::Create("O");
    Tween::MoveLocal(*o, {4, 0, 0}, 1.0f);
    GameObject::Destroy(o);
    Run(20);
    EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(TweenFixture, EasingAndPingPong) {
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots, then settles
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    float v = 0;
    // One ping-pong adds a way back of the same length: five steps up to 1, five down to 0, then
    // the tween is gone.
    Tween::Float(0, 1, 0.5f, [&](float x) { v = x; }).SetPingPong(1);
    Run(5);
    EXPECT_FLOAT_EQ(v, 1.0f);
    Run(5);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(world.Tweens().Count(), 0u);
    int calls = 0;
    Tween::DelayedCall(
        0.25f, [&] { ++calls; }, true);
    world.Clock().timeScale = 0;
    // Three steps make 0.3 s, past the 0.25 s delay; the true argument puts the call on the real
    // clock, as the game clock stands still here.
    Run(3);
    EXPECT_EQ(calls, 1);
}

TEST(Events, OrderAndChangesDuringARaise) {
    Event<int> e;
    e.Invoke(1);  // no listener: nothing happens
    std::vector<std::string> calls;
    // Captured by reference, since the first listener is added before the second one's id is
    // known.
    Subscription second = 0;
    e.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        e.Unsubscribe(second);                                                     // takes effect at once
        e.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });  // from the next raise
    });
    second = e.Subscribe([&](int) { calls.push_back("second"); });
    e.Invoke(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first1"});
    calls.clear();
    // This raise adds another late listener, which does not hear it, so late2 appears once.
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

}  // namespace
