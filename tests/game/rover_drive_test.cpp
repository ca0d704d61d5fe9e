// The drive law of a floating scout: what each pedal makes of the joint motors, the reverse logic, the
// turbo, the stabilizer torques, the energy drain and the distance counter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/wheel_joint_2d.h"
#include "game/rover/closed_axis_controller.h"
#include "game/rover/engine_upgrade_controller.h"
#include "game/rover/stabilizer_upgrade_controller.h"
#include "game/rover/transmission_upgrade_controller.h"
#include "game/rover/turbo_upgrade_controller.h"
#include "game/rover/wheel_upgrade_controller.h"
#include "tests/game/rover_test_support.h"

namespace {

using rover_test::kFrame;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The scout floats without gravity, so the tests decide how it moves.
class RoverDrive : public rover_test::RoverTest {
protected:
    void SetUp() override {
        RoverTest::SetUp();
        NoGravity();
    }

    RoverController* SpawnScout(const std::vector<std::string>& upgrades = {}) {
        Buy("scout", upgrades);
        RoverController* rover = Spawn("scout");
        Step();
        return rover;
    }

    // Chassis and wheels together, so the joints carry nothing.
    static void Move(RoverController* rover, engine::Vec2 velocity) {
        std::vector<engine::Rigidbody2D*> bodies;
        rover->gameObject().GetComponentsInChildren(bodies);
        for (auto* body : bodies) body->SetVelocity(velocity);
    }

    static engine::WheelJoint2D* Joint(RoverController* rover, size_t axis) {
        return static_cast<ClosedAxisController*>(rover->Wheels()[axis].Get())->WheelJoint();
    }

    // The catalog id of step `index` of a category.
    static std::string StepId(UpgradeType type, size_t index) {
        return (*RoverSettings::Instance()->GetRoverInfoById("scout")->GetUpgradeForType(type))[index].Id;
    }
};

TEST_F(RoverDrive, GasDrivesForwardWithTheTorqueShareOfEachAxis) {
    RoverController* rover = SpawnScout({StepId(UpgradeType::Transmission, 1)});
    const TransmissionUpgradeController& gearbox = *rover->Installed<UpgradeType::Transmission>();
    InputController::Command().Acceleration = 1;
    Step(2);
    for (size_t i = 0; i < 2; ++i) {
        engine::WheelJoint2D* joint = Joint(rover, i);
        EXPECT_TRUE(joint->useMotor());
        EXPECT_FLOAT_EQ(joint->motor().motorSpeed, rover->CurrentForwardMaxSpeed());
        EXPECT_FLOAT_EQ(joint->motor().maxMotorTorque,
                        rover->EngineTorque() * gearbox.GetRatioByIndex(static_cast<int>(i)));
    }
    EXPECT_TRUE(rover->IsConsumingEnergy());

    // No pedal: the wheels roll freely.
    InputController::Command().Acceleration = 0;
    Step(2);
    EXPECT_FALSE(Joint(rover, 0)->useMotor());
    EXPECT_FLOAT_EQ(Joint(rover, 0)->motor().maxMotorTorque, 0);
    EXPECT_FALSE(rover->IsConsumingEnergy());
}

TEST_F(RoverDrive, TheBrakePedalBrakesAtSpeedAndReversesOnceSlowOrRollingBack) {
    RoverController* rover = SpawnScout();
    InputController::Command().Acceleration = -1;

    // Rolling forward faster than the threshold: a brake, and it costs nothing.
    Move(rover, {3, 0});
    Step();
    const float battery = rover->BatteryLevel();
    Move(rover, {3, 0});
    Step(3);
    EXPECT_FALSE(rover->IsReversing());
    EXPECT_TRUE(Joint(rover, 0)->useMotor());
    EXPECT_FLOAT_EQ(Joint(rover, 0)->motor().motorSpeed, 0);
    EXPECT_EQ(Joint(rover, 0)->motor().maxMotorTorque, kInfinity);
    EXPECT_EQ(Joint(rover, 1)->motor().maxMotorTorque, kInfinity);  // the undriven axis brakes too
    EXPECT_FLOAT_EQ(rover->BatteryLevel(), battery);
    EXPECT_FALSE(rover->IsConsumingEnergy());

    // Slowed to the threshold: it reverses under power and drains the battery.
    Move(rover, {0.5f, 0});
    Step();
    EXPECT_TRUE(rover->IsReversing());
    const float reversingFrom = rover->BatteryLevel();
    Step(2);
    EXPECT_FLOAT_EQ(Joint(rover, 0)->motor().motorSpeed, rover->CurrentReverseMaxSpeed());
    EXPECT_GT(rover->CurrentReverseMaxSpeed(), 0);
    EXPECT_FLOAT_EQ(Joint(rover, 0)->motor().maxMotorTorque, rover->EngineTorque());
    EXPECT_FLOAT_EQ(Joint(rover, 1)->motor().maxMotorTorque, 0);  // no share, no drive
    EXPECT_FLOAT_EQ(rover->BatteryLevel(), reversingFrom - 2 * kFrame * rover->FuelConsumption());
    EXPECT_TRUE(rover->IsConsumingEnergy());

    // Letting go ends reversing at once; pressing again at speed brakes first.
    InputController::Command().Acceleration = 0;
    Step(2);
    EXPECT_FALSE(rover->IsReversing());
    InputController::Command().Acceleration = -1;
    Move(rover, {3, 0});
    Step(2);
    EXPECT_FALSE(rover->IsReversing());

    // Rolling backwards, however fast, it reverses straight away.
    InputController::Command().Acceleration = 0;
    Step(2);
    InputController::Command().Acceleration = -1;
    Move(rover, {-3, 0});
    Step(2);
    EXPECT_TRUE(rover->IsReversing());
}

TEST_F(RoverDrive, TurboTriplesTheTopSpeedAndStillPushesWithAnEmptyBattery) {
    RoverController* rover = SpawnScout({StepId(UpgradeType::Turbo, 1)});
    const TurboUpgradeController& turbo = *rover->Installed<UpgradeType::Turbo>();
    ASSERT_FALSE(turbo.Disabled);
    InputController::Command().Acceleration = 1;
    InputController::Command().Turbo = true;
    Step(2);
    EXPECT_FLOAT_EQ(Joint(rover, 0)->motor().motorSpeed, 3 * rover->CurrentForwardMaxSpeed());
    EXPECT_FLOAT_EQ(Joint(rover, 0)->motor().maxMotorTorque, rover->EngineTorque());
    EXPECT_TRUE(turbo.IsEmitting());
    EXPECT_TRUE(rover->IsConsumingTurbo());

    // Battery flat: no motor, no battery drain, yet the push goes on and the turbo store drains.
    rover->SetBatteryLevel(0);
    Move(rover, {0, 0});
    Step();
    const float turboLeft = rover->TurboLevel();
    Step(2);
    EXPECT_FALSE(Joint(rover, 0)->useMotor());
    EXPECT_FALSE(rover->IsConsumingEnergy());
    EXPECT_FLOAT_EQ(rover->BatteryLevel(), 0);
    EXPECT_GT(Body(rover)->velocity().x, 0.1f);
    EXPECT_FLOAT_EQ(rover->TurboLevel(), turboLeft - 2 * kFrame * turbo.Consumption);

    // The store runs dry exactly at 0; then no push and no exhaust.
    rover->SetTurboLevel(turbo.Consumption * kFrame * 0.5f);
    Step();
    EXPECT_FLOAT_EQ(rover->TurboLevel(), 0);
    Step();
    EXPECT_FALSE(rover->IsConsumingTurbo());
    // The physics steps follow from the next frame on.
    const float speed = Body(rover)->velocity().x;
    Step(2);
    EXPECT_NEAR(Body(rover)->velocity().x, speed, 1e-3);
    EXPECT_FALSE(turbo.IsEmitting());
}

TEST_F(RoverDrive, TheEngineSpeedReadingCountsTheDrivenAxesOnly) {
    RoverController* rover = SpawnScout();  // the base transmission drives the rear axis alone
    InputController::Command().Acceleration = 1;
    Step(40);
    // The rear wheel spins at the top speed in the air while the front one stands: 1, not a half.
    EXPECT_NEAR(rover->Rpm(), 1.0f, 0.05f);
    EXPECT_LT(std::fabs(Joint(rover, 1)->jointSpeed()), 0.05f * std::fabs(rover->CurrentForwardMaxSpeed()));
}

TEST_F(RoverDrive, TheBatteryDrainsPerSecondOfFrameTimeAndStopsAtZero) {
    RoverController* rover = SpawnScout();
    std::vector<float> fractions;
    rover->OnBatteryChanged.Subscribe([&](float fraction) { fractions.push_back(fraction); });
    InputController::Command().Acceleration = 1;
    Step(8);  // one second
    EXPECT_FLOAT_EQ(rover->BatteryLevel(), rover->MaxBattery() - rover->FuelConsumption());
    EXPECT_EQ(fractions.size(), 8u);  // one event per draining frame
    EXPECT_FLOAT_EQ(fractions.back(), rover->BatteryLevel() / rover->MaxBattery());

    rover->SetBatteryLevel(0.01f);
    Step();
    EXPECT_FLOAT_EQ(rover->BatteryLevel(), 0);
    fractions.clear();
    Step(2);
    EXPECT_TRUE(fractions.empty());  // an empty battery cuts the motor: nothing drains, nothing is raised
    EXPECT_FALSE(Joint(rover, 0)->useMotor());
}

TEST_F(RoverDrive, TheDistanceOnlyGrowsOneEventPerNewWholeUnit) {
    RoverController* rover = SpawnScout();
    rover->SetPosition({10, 0, 0});
    std::vector<int> reported;
    rover->OnDistanceChanged.Subscribe([&](std::int32_t d) { reported.push_back(d); });
    struct Case {
        float x;
        std::vector<int> reportedSoFar;
    };
    const Case cases[] = {
        {10.9f, {}},   // truncated: still 0
        {12.5f, {2}},  // one step of two units raises one event
        {11.2f, {2}},  // backwards lowers nothing
        {7.0f, {2}},   // behind the start: negative, ignored
        {13.99f, {2, 3}}, {13.5f, {2, 3}},
    };
    for (const Case& c : cases) {
        rover->SetTestMode({c.x, 0, 0});
        Step();
        EXPECT_EQ(reported, c.reportedSoFar) << "at x " << c.x;
    }
    EXPECT_EQ(rover->Distance(), 3);
}

TEST_F(RoverDrive, TiltPedalsTurnTheChassisAndShowTheFlames) {
    RoverController* rover = SpawnScout({StepId(UpgradeType::Stabilizer, 1)});
    StabilizerUpgradeController& stabilizer = *rover->Installed<UpgradeType::Stabilizer>();
    ASSERT_GT(stabilizer.RotationTorque, 0);
    engine::GameObject* front = stabilizer.gameObject().FindChild("Flame_front");
    engine::GameObject* rear = stabilizer.gameObject().FindChild("Flame_rear");
    ASSERT_TRUE(front && rear);
    EXPECT_FALSE(front->activeSelf());

    InputController::Command().Tilt = -1;  // the back pedal lifts the nose: counter-clockwise
    Step();
    EXPECT_GT(Body(rover)->angularVelocity(), 0);
    EXPECT_TRUE(front->activeSelf());
    EXPECT_FALSE(rear->activeSelf());

    Body(rover)->SetAngularVelocity(0);
    InputController::Command().Tilt = 1;
    Step();
    EXPECT_LT(Body(rover)->angularVelocity(), 0);
    EXPECT_FALSE(front->activeSelf());
    EXPECT_TRUE(rear->activeSelf());

    InputController::Command().Tilt = 0;
    Step();
    EXPECT_FALSE(front->activeSelf() || rear->activeSelf());
}

TEST_F(RoverDrive, TheUpsideDownTorqueGrowsWhileTiltedAndResetsWhenReleased) {
    RoverController* rover = SpawnScout({StepId(UpgradeType::Stabilizer, 1)});
    const StabilizerUpgradeController& stabilizer = *rover->Installed<UpgradeType::Stabilizer>();
    rover->SetIsUpsideDown(true);
    EXPECT_FLOAT_EQ(rover->UpsideDownTorque(), stabilizer.UpsidedownRotationTorque);
    EXPECT_TRUE(rover->IsStopped());

    InputController::Command().Tilt = 1;
    const float step = engine::Time::fixedDeltaTime();
    Step(1, step);  // one physics step; the torque grows once per axis within it
    EXPECT_NEAR(rover->UpsideDownTorque(),
                stabilizer.UpsidedownRotationTorque + 2 * step * stabilizer.UpsidedownGrowSpeed, 1e-2);
    Step(200);
    EXPECT_FLOAT_EQ(rover->UpsideDownTorque(), stabilizer.MaxUpsidedownRotationTorque);

    InputController::Command().Tilt = 0;
    Step(1, step);
    EXPECT_FLOAT_EQ(rover->UpsideDownTorque(), stabilizer.UpsidedownRotationTorque);
}

TEST_F(RoverDrive, TheBrakeLockHoldsEveryWheel) {
    RoverController* rover = SpawnScout();
    rover->StopNearBase();
    InputController::Command().Acceleration = 1;
    Step(2);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(Joint(rover, i)->useMotor());
        EXPECT_FLOAT_EQ(Joint(rover, i)->motor().motorSpeed, 0);
        EXPECT_EQ(Joint(rover, i)->motor().maxMotorTorque, kInfinity);
    }
}

TEST_F(RoverDrive, EnemyDebrisTouchedByAWheelMovesToTheDebrisLayer) {
    RoverController* rover = SpawnScout();
    engine::Rigidbody2D* wheel = rover->Installed<UpgradeType::Wheels>()->GetWheelByIndex(1);
    engine::GameObject* part = engine::GameObject::Create("EnemyPart");
    part->SetTag("EnemyPart");
    part->SetLayer(10);
    // Low enough to pass under the ram and meet the front wheel.
    part->transform().SetPosition(engine::Vec3{wheel->position().x + 1.2f, wheel->position().y - 0.2f, 0});
    auto* body = part->AddComponent<engine::Rigidbody2D>();
    part->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
    body->SetVelocity({-4, 0});
    Step();
    EXPECT_EQ(part->layer(), 10);  // not there yet
    Step(2);
    EXPECT_EQ(part->layer(), 16);
}

}  // namespace
