// Lying on its back, the wreck, damage, the underside line and the frozen hangar display.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/rover/engine_upgrade_controller.h"
#include "game/rover/male_upgrade_controller.h"
#include "game/rover/rover_bang_controller.h"
#include "game/rover/wheel_upgrade_controller.h"
#include "tests/game/rover_test_support.h"

namespace {

using rover_test::kFrame;

// Shared setup for the crash tests: one scout, floating and already in gameplay, whose upside-down
// and crushed events are recorded so a test can check how often and in what order they came.
class RoverCrash : public rover_test::RoverTest {
protected:
    void SetUp() override {
        RoverTest::SetUp();
        // Without gravity the rover keeps the rotation and velocity a test gives it, so being at
        // rest is decided by the test and not by a landing.
        NoGravity();
        rover = Spawn("scout");
        // Both handlers are subscribed before the first frame and before gameplay starts, so an
        // event raised by either is recorded too.
        rover->OnRoverUpsideDownChanged.Subscribe([this](bool value) { upsideDownEvents.push_back(value); });
        rover->OnRoverCrushed.Subscribe([this] { ++crushed; });
        Step();
        rover->StartGameplay();
    }

    void Turn(float degrees) { Body(rover)->SetRotation(degrees); }
    // Gives every body the same velocity; moving the chassis alone would let the wheel joints drag
    // it back and change the speed under test.
    void Move(engine::Vec2 velocity) {
        std::vector<engine::Rigidbody2D*> bodies;
        rover->gameObject().GetComponentsInChildren(bodies);
        for (auto* body : bodies) body->SetVelocity(velocity);
    }
    // Still answers after the rover itself has been deactivated, because by then the bang object
    // no longer hangs under it.
    bool Wrecking() const { return rover->Bang()->gameObject().activeInHierarchy(); }
    // Frames until the rover is declared upside-down (at most two checks).
    int StepUntilUpsideDown() {
        // Eight frames of 0.125 s make one second, which holds two of the half-second checks. The
        // count starts at 1, so callers can treat anything above 0 as success and -1 as a timeout.
        for (int frame = 1; frame <= 8; ++frame) {
            Step();
            if (rover->IsUpsideDown()) return frame;
        }
        return -1;
    }

    RoverController* rover = nullptr;
    std::vector<bool> upsideDownEvents;
    int crushed = 0;
};

TEST_F(RoverCrash, TheRotationIsReducedIntoPlusMinus180BeforeItIsJudged) {
    struct Case {
        float rotation;
        bool upsideDown;
    };
    const Case cases[] = {
        {450, false},                            // one turn and 90: upright
        {-200, true},                            // 160: on its back
        {90, false},                             // exactly 90 counts as upright
        {-90, false}, {91, true}, {270, false},  // -90
        {-181, true},                            // 179
        {720, false},
    };
    // One rover runs through all the cases, so the state carries over: after -200 has put it on
    // its back, the 90 case also proves that it comes out of that state.
    for (const Case& c : cases) {
        Turn(c.rotation);
        Step(5);  // longer than the half-second between checks
        EXPECT_EQ(rover->IsUpsideDown(), c.upsideDown) << "rotation " << c.rotation;
    }
    // No case leaves it on its back for much longer than 5 frames, 0.625 s, so the three-second
    // count must never have run out.
    EXPECT_FALSE(Wrecking());
}

TEST_F(RoverCrash, ThreeSecondsOnItsBackAtRestBlowItUpAndTwoMoreReportTheCrash) {
    Turn(180);
    ASSERT_GT(StepUntilUpsideDown(), 0);
    EXPECT_TRUE(rover->IsStopped());  // braked while on its back
    EXPECT_EQ(upsideDownEvents.back(), true);
    Step(21);  // 2.75 s on its back so far
    EXPECT_FALSE(Wrecking());
    // The frame that declared it upside-down plus 21 gives 22 frames; two more make 24 x 0.125 = 3
    // s.
    Step(2);
    ASSERT_TRUE(Wrecking());
    EXPECT_FALSE(rover->IsUpsideDown());  // the bang releases the brake and the tip
    EXPECT_EQ(upsideDownEvents.back(), false);

    // The bang's animation swaps the rover for its debris straight away.
    int framesToSwap = 0;
    // The limit of 8 keeps a swap that never comes from hanging the test. The swap deactivates the
    // rover without destroying it, so the pointer can still be read below.
    while (rover->gameObject().activeSelf() && framesToSwap < 8) {
        Step();
        ++framesToSwap;
    }
    EXPECT_LE(framesToSwap, 2);
    EXPECT_FALSE(rover->gameObject().activeSelf());
    RoverBangController* bang = rover->Bang();
    // The debris has to be detached, since a child of the deactivated rover would be inactive
    // along with it. The same goes for the wheels.
    EXPECT_EQ(bang->gameObject().parent(), nullptr);
    for (const auto& piece : bang->RoverParts()) {
        EXPECT_TRUE(piece->gameObject().activeInHierarchy());
        EXPECT_GT(piece->velocity().Length(), 0.1f) << piece->gameObject().name();
    }
    for (const auto& wheel : rover->Installed<UpgradeType::Wheels>()->Wheels) {
        EXPECT_EQ(wheel->parent(), nullptr);
        EXPECT_TRUE(wheel->activeInHierarchy());
    }

    Step(14);  // 1.75 s after the swap
    EXPECT_EQ(crushed, 0);
    // 17 frames after the swap are 2.125 s, just past the two seconds.
    Step(3);
    EXPECT_EQ(crushed, 1);
    // Three more seconds show that the crash is reported once and not repeated.
    Step(24);
    EXPECT_EQ(crushed, 1);
}

TEST_F(RoverCrash, ABumpWhileOnItsBackStartsTheCountAgain) {
    Turn(180);
    ASSERT_GT(StepUntilUpsideDown(), 0);
    Step(16);  // two seconds
    Move({1, 0});
    Step();
    Move({0, 0});
    // Counted from the first declaration, this is well over 4 s, so only a restarted count can
    // keep the rover whole here.
    Step(21);  // 2.75 s after the bump
    EXPECT_FALSE(Wrecking());
    // The bump restarts the count but does not end the upside-down state.
    EXPECT_TRUE(rover->IsUpsideDown());
    Step(3);
    EXPECT_TRUE(Wrecking());
}

TEST_F(RoverCrash, ARoverSlidingOnItsRoofIsUpsideDownOnlyOnceAtRest) {
    Turn(180);
    Move({0.5f, 0});
    // One second of sliding covers two checks, and neither may declare it upside-down while it
    // moves.
    Step(8);
    EXPECT_FALSE(rover->IsUpsideDown());
    Move({0, 0});
    const int frames = StepUntilUpsideDown();
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames * kFrame, 0.5f);  // the first check after it came to rest

    // Righted by the player: upright again, the brake released.
    Turn(10);
    // A single frame is far less than the half-second between checks, so being righted has to be
    // noticed at once.
    Step();
    EXPECT_FALSE(rover->IsUpsideDown());
    EXPECT_FALSE(rover->IsStopped());
}

TEST_F(RoverCrash, TheUndersideLineGivesTheSameAnswerWhicheverPointIsInFront) {
    engine::GameObject* rear = rover->gameObject().FindChild("UndersideRear");
    engine::GameObject* front = rover->gameObject().FindChild("UndersideFront");
    // The rear point's height stands for the whole line. The cases at x 5 and -5 miss it by only
    // 0.01, so they also require the line to be level.
    const float lineY = rear->transform().position().y;
    struct Case {
        engine::Vec3 point;
        bool below;
    };
    const Case cases[] = {{{0, lineY - 0.5f, 0}, true},
                          {{0, lineY + 0.5f, 0}, false},
                          {{5, lineY - 0.01f, 0}, true},
                          {{-5, lineY + 0.01f, 0}, false}};
    // The first pass uses the points as built and the second with their places exchanged; the
    // answers must not change.
    for (int swapped = 0; swapped < 2; ++swapped) {
        for (const Case& c : cases) {
            EXPECT_EQ(rover->IsBellowLine(c.point), c.below)
                << "point y " << c.point.y << (swapped ? " swapped" : "");
        }
        const engine::Vec3 a = rear->transform().localPosition();
        rear->transform().SetLocalPosition(front->transform().localPosition());
        front->transform().SetLocalPosition(a);
    }
}

TEST_F(RoverCrash, DamageDownToZeroHealthBlowsTheRoverUp) {
    EXPECT_FLOAT_EQ(rover->IdleDamage(), rover->Mass() / 6);
    EXPECT_FLOAT_EQ(rover->EnemyMassMultiplier(), rover->Installed<UpgradeType::Male>()->EnemyMassMultiplier);
    // Copied before any damage, so the two hits add up to exactly the starting health: with 100, a
    // hit of 99 leaves 1 and the rover survives.
    const int health = rover->CurrentHealth();
    rover->TakeDamage(health - 1);
    Step();
    EXPECT_FALSE(Wrecking());
    rover->TakeDamage(1);
    // No frame passes after the last hit, so the wreck has to start within TakeDamage itself.
    EXPECT_TRUE(Wrecking());
    Step(4);
    EXPECT_FALSE(rover->gameObject().activeSelf());
}

// Neither turns gravity off nor starts gameplay, so a rover that stands still here does so because
// of hangar mode.
class RoverHangar : public rover_test::RoverTest {};

TEST_F(RoverHangar, ALockedRoverStandsInDarkGreyAnUnlockedOneInItsOwnColoursNeitherMoves) {
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "unlocked" : "locked");
        engine::LogCapture log;
        RoverController* rover = Spawn("scout");
        engine::GameObject& ram = rover->Upgrades().Steps<UpgradeType::Male>().front()->gameObject();
        // Added before hangar mode is set, so that there is a running animator for it to switch
        // off.
        auto* ramAnimator = ram.AddComponent<engine::Animator>();
        rover->SetHangarMode(unlocked);
        EXPECT_TRUE(log.Contains("Set hangar"));
        EXPECT_FALSE(rover->enabled());
        EXPECT_EQ(RoverController::CurrentRover.Get(), nullptr);
        EXPECT_FALSE(ramAnimator->enabled());

        std::vector<engine::SpriteRenderer*> sprites;
        rover->gameObject().GetComponentsInChildren(sprites, true);
        for (auto* sprite : sprites) {
            EXPECT_EQ(sprite->filter, engine::FilterMode::Point);
            if (!unlocked) {
                EXPECT_EQ(sprite->color, (engine::Color{0.21f, 0.21f, 0.21f, 1}));
            } else if (sprite->gameObject().name() != "Spring_0" &&
                       sprite->gameObject().name() != "Spring_1") {
                // The two springs are left out of the white check only; on a locked rover they
                // must be grey like the rest.
                EXPECT_EQ(sprite->color, engine::Color::White()) << sprite->gameObject().Path();
            }
        }
        std::vector<engine::Rigidbody2D*> bodies;
        rover->gameObject().GetComponentsInChildren(bodies, true);
        for (auto* body : bodies) EXPECT_FALSE(body->simulated());

        // The first wheel's bottom stands on the hangar floor.
        engine::Rigidbody2D* wheel = rover->Installed<UpgradeType::Wheels>()->GetWheelByIndex(0);
        // The wheel's centre less its radius is its lowest point: a radius of 0.5 would put the
        // centre 0.5 above the floor.
        EXPECT_NEAR(wheel->transform().position().y - rover->Installed<UpgradeType::Wheels>()->Radius(),
                    rover->GaragePosition().y, 1e-4);
        const engine::Vec3 standing = rover->GetPosition();
        // One second would be enough for a simulated body to fall visibly, so the exact comparison
        // below is meaningful.
        Step(8);
        EXPECT_EQ(rover->GetPosition(), standing);
        EXPECT_EQ(rover->Rpm(), 0);
        // Removes this pass's rover before the next pass spawns its own.
        engine::GameObject::Destroy(&rover->gameObject());
        Step();
    }
}

TEST_F(RoverHangar, AssemblingAgainAfterAPurchaseShowsTheNewPart) {
    RoverController* rover = Spawn("scout");
    rover->SetHangarMode(true);
    EXPECT_TRUE(rover->Upgrades().Steps<UpgradeType::Motor>()[0]->gameObject().activeSelf());
    Buy("scout", {rover->Upgrades().Steps<UpgradeType::Motor>()[1]->Id()});
    // The purchase alone is not expected to change the assembled rover; running Init again picks
    // the new motor step and hides the old one. It must also leave the rover disabled and not make
    // it the current one.
    rover->Init(true);
    EXPECT_FALSE(rover->Upgrades().Steps<UpgradeType::Motor>()[0]->gameObject().activeSelf());
    EXPECT_TRUE(rover->Upgrades().Steps<UpgradeType::Motor>()[1]->gameObject().activeSelf());
    EXPECT_FALSE(rover->enabled());
    EXPECT_EQ(RoverController::CurrentRover.Get(), nullptr);
}

}  // namespace
