// Assembly: the installed step of each category is the last one owned, the rest are switched off, and
// the drive parameters follow from the installed parts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/fixed_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/wheel_joint_2d.h"
#include "game/rover/battery_upgrade_controller.h"
#include "game/rover/closed_axis_controller.h"
#include "game/rover/engine_upgrade_controller.h"
#include "game/rover/gun_upgrade_controller.h"
#include "game/rover/male_upgrade_controller.h"
#include "game/rover/opened_axis_controller.h"
#include "game/rover/stabilizer_upgrade_controller.h"
#include "game/rover/suspension_upgrade_controller.h"
#include "game/rover/transmission_upgrade_controller.h"
#include "game/rover/turbo_upgrade_controller.h"
#include "game/rover/wheel_controller.h"
#include "game/rover/wheel_upgrade_controller.h"
#include "game/world/gameplay_params.h"
#include "tests/game/rover_test_support.h"

namespace {

using rover_test::RoverTest;

// Spawns rover templates, lets a frame go by and compares the assembled rover with the catalog and
// with its own parts. Purchases go in before Spawn, and installed parts are read after Step,
// because the assembly runs within that first frame. Expected values are mostly computed from the
// installed steps instead of written as numbers, so retuning a part does not break the tests,
// while a changed formula does.
class RoverAssembly : public RoverTest {};

// The steps of one category that are switched on, by id.
template <class T>
std::vector<std::string> ActiveSteps(std::vector<engine::Ref<T>>& list) {
    // activeSelf is the object's own switch, whatever its parents are set to. The ids come back in
    // ladder order, so comparing with a list of one id also proves that the other steps are off.
    std::vector<std::string> active;
    for (auto& step : list) {
        if (step->gameObject().activeSelf()) active.push_back(step->Id());
    }
    return active;
}

// The catalog ladder of one category of a rover.
const std::vector<UpgradeInfo>& Ladder(const std::string& roverId, UpgradeType type) {
    // Both lookups are dereferenced unchecked, so the rover id must be in the catalog and the
    // category must have a ladder. The result refers into the catalog itself and is not a copy.
    return *RoverSettings::Instance()->GetRoverInfoById(roverId)->GetUpgradeForType(type);
}

// The fully upgraded test buys the last step of each category listed here, so a new category has
// to be added for that test to keep its meaning.
const UpgradeType kAllTypes[] = {UpgradeType::Motor,  UpgradeType::Transmission, UpgradeType::Suspension,
                                 UpgradeType::Wheels, UpgradeType::Battery,      UpgradeType::Gun,
                                 UpgradeType::Male,   UpgradeType::Turbo,        UpgradeType::Stabilizer};

// Every rover template carries each catalog step under its id, in catalog order.
TEST_F(RoverAssembly, EveryTemplateMatchesItsCatalogLadders) {
    // Goes by the catalog, so a rover added there is checked without a change here. No purchases
    // are needed, because the ladders are compared as whole lists.
    for (const RoverInfo& info : RoverSettings::Instance()->RoverInfos) {
        SCOPED_TRACE(info.Id);
        RoverController* rover = Spawn(info.Id);
        ASSERT_NE(rover, nullptr);
        EXPECT_EQ(rover->Id, info.Id);
        auto ids = [](const std::vector<UpgradeInfo>& ladder) {
            std::vector<std::string> out;
            for (const UpgradeInfo& step : ladder) out.push_back(step.Id);
            return out;
        };
        // Takes its list as auto because the element type differs from category to category, while
        // each step offers Id().
        auto names = [](auto& list) {
            std::vector<std::string> out;
            for (auto& step : list) out.push_back(step->Id());
            return out;
        };
        // Read before a frame has run, so these are the lists as the template set them. Comparing
        // whole vectors catches a missing step, an extra one and a wrong order alike.
        EXPECT_EQ(names(rover->Upgrades().Steps<UpgradeType::Motor>()), ids(info.EngineUpgradesInfo));
        EXPECT_EQ(names(rover->Upgrades().Steps<UpgradeType::Transmission>()),
                  ids(info.TransmissionUpgradesInfo));
        EXPECT_EQ(names(rover->Upgrades().Steps<UpgradeType::Suspension>()),
                  ids(info.SuspensionUpgradesInfo));
        EXPECT_EQ(names(rover->Upgrades().Steps<UpgradeType::Wheels>()), ids(info.WheelsUpgradesInfo));
        EXPECT_EQ(names(rover->Upgrades().Steps<UpgradeType::Gun>()), ids(info.GunUpgradesInfo));
        EXPECT_EQ(names(rover->Upgrades().Steps<UpgradeType::Male>()), ids(info.MaleUpgradesInfo));
        EXPECT_EQ(names(rover->Upgrades().Steps<UpgradeType::Turbo>()), ids(info.TurboUpgradesInfo));
        EXPECT_EQ(names(rover->Upgrades().Steps<UpgradeType::Stabilizer>()),
                  ids(info.StabilizerUpgradesInfo));
        EXPECT_EQ(names(rover->Upgrades().Steps<UpgradeType::Battery>()), ids(info.BatteryUpgradesInfo));
        // The rover is destroyed and a frame goes by before the next one is spawned, so the
        // templates are looked at one by one.
        engine::GameObject::Destroy(&rover->gameObject());
        Step();
    }
}

// The reference itself is valid, since an object with the id battery exists. What is wrong is its
// kind: it carries a battery step, while the field belongs to the motor ladder.
TEST_F(RoverAssembly, AStepOfTheWrongKindInALadderIsRefusedWithItsField) {
    const nlohmann::json objects = nlohmann::json::parse(R"([
        {"id": "root", "name": "Rover", "components": [
            {"type": "RoverController", "Id": "scout", "_engineUpgrades": ["#battery"]}],
         "children": [{"id": "battery", "name": "battery_1",
                       "components": [{"type": "BatteryUpgradeController"}]}]}])");
    engine::SceneBuilder builder(world(), "Objects/Rovers/broken");
    // Outside the try block on purpose: building the objects has to succeed. The root names a
    // child that is built after it, so references can be matched to objects only once all of them
    // exist.
    builder.BuildAll(objects, nullptr, nullptr);
    try {
        // The references are checked here, so the mismatch comes out of this call.
        builder.Finish();
        FAIL() << "a battery step in the motor ladder was taken";
    } catch (const engine::ContentError& error) {
        // The message has to name both the field and the template, whose path ends in broken, so
        // that a content author can find the spot.
        EXPECT_NE(std::string(error.what()).find("_engineUpgrades"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("broken"), std::string::npos) << error.what();
    }
}

// With no purchases the first step of each ladder serves as the base part, so a new rover is
// complete from the start and Installed can be dereferenced for all nine categories.
TEST_F(RoverAssembly, NothingBoughtInstallsTheFirstStepOfEveryCategory) {
    RoverController* rover = Spawn("scout");
    Step();
    EXPECT_EQ(rover->Installed<UpgradeType::Motor>()->Id(), Ladder("scout", UpgradeType::Motor).front().Id);
    EXPECT_EQ(rover->Installed<UpgradeType::Transmission>()->Id(),
              Ladder("scout", UpgradeType::Transmission).front().Id);
    EXPECT_EQ(rover->Installed<UpgradeType::Suspension>()->Id(),
              Ladder("scout", UpgradeType::Suspension).front().Id);
    EXPECT_EQ(rover->Installed<UpgradeType::Wheels>()->Id(), Ladder("scout", UpgradeType::Wheels).front().Id);
    EXPECT_EQ(rover->Installed<UpgradeType::Battery>()->Id(),
              Ladder("scout", UpgradeType::Battery).front().Id);
    EXPECT_EQ(rover->Installed<UpgradeType::Gun>()->Id(), Ladder("scout", UpgradeType::Gun).front().Id);
    EXPECT_EQ(rover->Installed<UpgradeType::Male>()->Id(), Ladder("scout", UpgradeType::Male).front().Id);
    EXPECT_EQ(rover->Installed<UpgradeType::Turbo>()->Id(), Ladder("scout", UpgradeType::Turbo).front().Id);
    EXPECT_EQ(rover->Installed<UpgradeType::Stabilizer>()->Id(),
              Ladder("scout", UpgradeType::Stabilizer).front().Id);
    // The checks above say which step is installed. This one adds that the other steps of the
    // ladder are switched off.
    EXPECT_EQ(ActiveSteps(rover->Upgrades().Steps<UpgradeType::Motor>()),
              std::vector<std::string>{"motor_1"});
    EXPECT_EQ(ActiveSteps(rover->Upgrades().Steps<UpgradeType::Wheels>()),
              std::vector<std::string>{"wheels_1"});
    // The base gun and turbo stand for none: no bullets, no turbo. The base stabilizer already tilts
    // (the tilt pedals act from the first run), and every later step tilts harder.
    EXPECT_EQ(rover->Ammo(), 0);
    EXPECT_TRUE(rover->Installed<UpgradeType::Turbo>()->Disabled);
    EXPECT_FLOAT_EQ(rover->MaxTurbo(), 0);
    EXPECT_GT(rover->Installed<UpgradeType::Stabilizer>()->RotationTorque, 0);
    // Starting from 0 with a strict comparison demands a positive torque from the first step and a
    // larger one from each step after it. Two equal steps would fail.
    float torque = 0;
    for (auto& step : rover->Upgrades().Steps<UpgradeType::Stabilizer>()) {
        EXPECT_GT(step->RotationTorque, torque) << step->Id();
        torque = step->RotationTorque;
    }
    // The spawned rover also has to register itself as the current one.
    EXPECT_EQ(RoverController::CurrentRover.Get(), rover);
    EXPECT_FALSE(rover->IsRoverFullyUpgraded());
}

// The choice goes by the position in the ladder and not by the number of purchases. Two motors are
// bought, so stepping up twice from motor_1 would give motor_3, while the right answer is motor_4.
// battery_3 is bought without battery_2 for the same reason.
TEST_F(RoverAssembly, TheLastPurchasedStepIsInstalledEvenAcrossAGap) {
    Buy("scout", {"motor_2", "motor_4", "battery_3"});
    RoverController* rover = Spawn("scout");
    Step();
    EXPECT_EQ(rover->Installed<UpgradeType::Motor>()->Id(), "motor_4");
    EXPECT_EQ(ActiveSteps(rover->Upgrades().Steps<UpgradeType::Motor>()),
              std::vector<std::string>{"motor_4"});
    EXPECT_EQ(rover->Installed<UpgradeType::Battery>()->Id(), "battery_3");
    EXPECT_EQ(ActiveSteps(rover->Upgrades().Steps<UpgradeType::Battery>()),
              std::vector<std::string>{"battery_3"});
}

TEST_F(RoverAssembly, BaseScoutDriveParametersComeFromItsParts) {
    // Set up before the rover is spawned, so that the messages written during assembly are
    // captured.
    engine::LogCapture log;
    RoverController* rover = Spawn("scout");
    Step();
    const EngineUpgradeController& motor = *rover->Installed<UpgradeType::Motor>();
    // Forward is clockwise: negative degrees per second.
    EXPECT_FLOAT_EQ(rover->CurrentForwardMaxSpeed(), 1.0f * (motor.MaxWheelRPM / -60.0f * 360.0f));
    // Reverse runs the other way, so the sign stays positive, and no transmission multiplier
    // enters into it.
    EXPECT_FLOAT_EQ(rover->CurrentReverseMaxSpeed(), motor.ReverseMaxWheelRPM / 60.0f * 360.0f);
    // The torque takes a factor from the wheels, while the forward speed takes its factor from the
    // transmission.
    EXPECT_FLOAT_EQ(rover->EngineTorque(),
                    motor.MaxTorque * rover->Installed<UpgradeType::Wheels>()->EngineTorqueMultiplier);
    // The rover is not fully upgraded, so the motor's own figure is used as it stands. The log has
    // to agree: the normal message is there and the reduced one is not.
    EXPECT_FLOAT_EQ(rover->FuelConsumption(), motor.FuelConsumption);
    EXPECT_TRUE(log.Contains("Init rover"));
    EXPECT_TRUE(log.Contains("Fuel consumption is normal: "));
    EXPECT_FALSE(log.Contains("Fuel consumption was reduced"));
    // A new rover starts with a full battery.
    EXPECT_FLOAT_EQ(rover->BatteryLevel(), rover->Installed<UpgradeType::Battery>()->Capacity);
    EXPECT_EQ(rover->CurrentHealth(), rover->Health + rover->Installed<UpgradeType::Male>()->HealthBonus);
    // The multipliers of the installed Male step are handed on through GameplayParams, so code
    // without access to the rover can read them.
    EXPECT_FLOAT_EQ(GameplayParams::MaleEnemyMassMultiplier(),
                    rover->Installed<UpgradeType::Male>()->EnemyMassMultiplier);
    EXPECT_FLOAT_EQ(GameplayParams::MaleDamageMultiplier(),
                    rover->Installed<UpgradeType::Male>()->DamageMultiplier);
}

TEST_F(RoverAssembly, AFullyUpgradedRoverDrainsAtEightyFivePercent) {
    std::vector<std::string> last;
    // Takes the last step of each ladder and none in between. Being fully upgraded therefore
    // depends on the last steps and not on owning the whole ladder.
    for (UpgradeType type : kAllTypes) last.push_back(Ladder("scout", type).back().Id);
    Buy("scout", last);
    engine::LogCapture log;
    RoverController* rover = Spawn("scout");
    Step();
    ASSERT_TRUE(rover->IsRoverFullyUpgraded());
    const EngineUpgradeController& motor = *rover->Installed<UpgradeType::Motor>();
    EXPECT_EQ(motor.Id(), "motor_4");
    // The reduction is a factor on the motor's figure: a consumption of 2 would become 1.7.
    EXPECT_FLOAT_EQ(rover->FuelConsumption(), motor.FuelConsumption * 0.85f);
    // The expected text is made from the same float product and the same Join as the value.
    // Writing 0.85 as a double could give other digits and miss the message.
    EXPECT_TRUE(
        log.Contains("Fuel consumption was reduced: " + engine::Log::Join(motor.FuelConsumption * 0.85f)));
    // The same formula as for the base rover, now with the multiplier of the last transmission in
    // place of 1.
    EXPECT_FLOAT_EQ(rover->CurrentForwardMaxSpeed(),
                    rover->Installed<UpgradeType::Transmission>()->SpeedMultiplier *
                        (motor.MaxWheelRPM / -60.0f * 360.0f));
    EXPECT_FLOAT_EQ(rover->EngineTorque(),
                    motor.MaxTorque * rover->Installed<UpgradeType::Wheels>()->EngineTorqueMultiplier);
    EXPECT_FLOAT_EQ(rover->MaxTurbo(), rover->Installed<UpgradeType::Turbo>()->Capacity);
    // Together with the check above this rules out a match of 0 with 0. The same goes for the ammo
    // below.
    EXPECT_GT(rover->MaxTurbo(), 0);
    EXPECT_EQ(rover->Ammo(), rover->Installed<UpgradeType::Gun>()->BulletsCount);
    EXPECT_GT(rover->Ammo(), 0);
}

// Listeners such as gauges need the capacities before the levels that are measured against them,
// so the order of the events is part of what assembly promises.
TEST_F(RoverAssembly, AssemblyPublishesCapacitiesThenLevelsThenAmmo) {
    // Index 1 is the step after the base gun, bought so that the ammo event has bullets to report.
    // The base gun has none.
    Buy("scout", {Ladder("scout", UpgradeType::Gun)[1].Id});
    RoverController* rover = Spawn("scout");
    std::vector<std::string> order;
    // The subscriptions have to come after Spawn, which supplies the rover, and before Step, in
    // which the events are sent.
    rover->OnMaxFuelChanged.Subscribe([&](float v) { order.push_back("maxFuel " + engine::Log::Join(v)); });
    rover->OnMaxTurboChanged.Subscribe([&](float v) { order.push_back("maxTurbo " + engine::Log::Join(v)); });
    rover->OnBatteryChanged.Subscribe([&](float v) { order.push_back("battery " + engine::Log::Join(v)); });
    // NaN is unequal even to itself, so a comparison of numbers would fail. Turned into a word, it
    // can be compared like the other entries.
    rover->OnTurboChanged.Subscribe([&](float v) { order.push_back(std::isnan(v) ? "turbo nan" : "turbo"); });
    rover->OnAmmoChanged.Subscribe([&](std::int32_t v) { order.push_back("ammo " + std::to_string(v)); });
    Step();
    const auto capacity = engine::Log::Join(rover->Installed<UpgradeType::Battery>()->Capacity);
    const auto bullets = std::to_string(rover->Installed<UpgradeType::Gun>()->BulletsCount);
    // The capacity comes as an absolute figure, while the level is a share of it, so a full
    // battery is 1. The base turbo has a capacity of 0, and a share of nothing, 0 / 0, is NaN in
    // floating point.
    EXPECT_EQ(order, (std::vector<std::string>{"maxFuel " + capacity, "maxTurbo 0", "battery 1", "turbo nan",
                                               "ammo " + bullets}));
}

TEST_F(RoverAssembly, InstalledSpringsWheelsAndRamReachTheAxes) {
    // Third steps are bought directly, so the values on the axes must come from them and not from
    // the base parts, which are switched off.
    Buy("scout", {"suspension_3", "wheels_3", "ram_3"});
    RoverController* rover = Spawn("scout");
    Step();
    const SuspensionUpgradeController& suspension = *rover->Installed<UpgradeType::Suspension>();
    const WheelUpgradeController& wheels = *rover->Installed<UpgradeType::Wheels>();
    // Asserted before the loop, because the indices 0 and 1 are used on the list unchecked.
    ASSERT_EQ(rover->Wheels().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // The scout has axes of the closed kind. The cast gives null for another kind, and the
        // assertion stops the test before the pointer is used.
        auto* axis = dynamic_cast<ClosedAxisController*>(rover->Wheels()[static_cast<size_t>(i)].Get());
        ASSERT_NE(axis, nullptr);
        // One index ties the parts together: axis i takes spring i of the suspension step and
        // wheel i of the wheel set.
        const SuspensionItem& item = *suspension.GetSuspensionByIndex(i);
        EXPECT_FLOAT_EQ(axis->WheelJoint()->suspension().frequency, item.Frequency);
        EXPECT_FLOAT_EQ(axis->WheelJoint()->suspension().dampingRatio, item.DampingRatio);
        EXPECT_FLOAT_EQ(axis->WheelJoint()->suspension().angle, 90);
        EXPECT_FLOAT_EQ(axis->WheelJoint()->anchor().y, item.AnchorY);
        EXPECT_EQ(axis->WheelJoint()->connectedBody(), wheels.GetWheelByIndex(i));
        // Both joints of the axis have to hold the same wheel. A joint left on a wheel of a
        // switched-off set would tie the axis to the wrong body.
        EXPECT_EQ(axis->DistanceJoint()->connectedBody(), wheels.GetWheelByIndex(i));
        // Rolling freely the wheels grip with the set's braking material.
        auto* collider = wheels.GetWheelByIndex(i)->GetComponent<engine::CircleCollider2D>();
        // The name starts with the id of the wheel set, so it also shows which set the material
        // was made for.
        EXPECT_EQ(collider->material().name, "wheels_3_BrakesMaterial");
        EXPECT_FLOAT_EQ(collider->material().friction, wheels.BrakesFriction);
        // The multiplier of the installed Male step has to reach the controller of each wheel as
        // well as GameplayParams.
        EXPECT_FLOAT_EQ(rover->WheelsControllers()[static_cast<size_t>(i)]->MassMultiplier(),
                        rover->Installed<UpgradeType::Male>()->EnemyMassMultiplier);
    }
    EXPECT_EQ(rover->CurrentHealth(), rover->Health + rover->Installed<UpgradeType::Male>()->HealthBonus);
    EXPECT_EQ(rover->Installed<UpgradeType::Male>()->gameObject().tag(), "Male");

    // Under power the wheels grip with the driving material.
    // (The physics steps follow the command of the frame before.)
    InputController::Command().Acceleration = 1;
    Step(2);
    // Wheel 0 is the rear one. No transmission was bought and the base one drives the rear axis
    // alone, so this is the wheel that gets the power.
    auto* rear = wheels.GetWheelByIndex(0)->GetComponent<engine::CircleCollider2D>();
    EXPECT_EQ(rear->material().name, "wheels_3_AccMaterial");
    EXPECT_FLOAT_EQ(rear->material().friction, wheels.Friction);
}

TEST_F(RoverAssembly, OnlyAxesWithATorqueShareAreDriven) {
    RoverController* rover = Spawn("scout");
    Step();
    // The base transmission drives the rear axis alone.
    ASSERT_EQ(rover->Installed<UpgradeType::Transmission>()->TorqueDistribution, (std::vector<float>{1, 0}));
    // The shares are 1 for the rear axis and 0 for the front one. An axis with a share of 0 is
    // left out of the list of driven joints instead of being driven with no torque.
    ASSERT_EQ(rover->ActiveWheelsJoints().size(), 1u);
    EXPECT_EQ(rover->ActiveWheelsJoints()[0].Get(), rover->Wheels()[0].Get());
    // The distribution has two entries, so index 5 is past its end. The answer is 0, which makes
    // an axis without an entry an undriven one.
    EXPECT_FLOAT_EQ(rover->Installed<UpgradeType::Transmission>()->GetRatioByIndex(5), 0);
}

// The hauler differs from the scout in having three axes of the opened kind, where the spring and
// the wheel hang on separate joints.
TEST_F(RoverAssembly, SwingArmAxesTakeTheirSpringAndWheelFromTheInstalledSteps) {
    Buy("hauler", {"suspension_2", "wheels_2"});
    RoverController* rover = Spawn("hauler");
    Step();
    const WheelUpgradeController& wheels = *rover->Installed<UpgradeType::Wheels>();
    ASSERT_EQ(rover->Wheels().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // As for the scout, the cast proves the kind of axis, here the opened one.
        auto* axis = dynamic_cast<OpenedAxisController*>(rover->Wheels()[static_cast<size_t>(i)].Get());
        ASSERT_NE(axis, nullptr);
        const SuspensionItem& item = *rover->Installed<UpgradeType::Suspension>()->GetSuspensionByIndex(i);
        EXPECT_FLOAT_EQ(axis->SuspensionJoint()->frequency(), item.Frequency);
        EXPECT_FLOAT_EQ(axis->SuspensionJoint()->dampingRatio(), item.DampingRatio);
        EXPECT_EQ(axis->WheelJoint()->connectedBody(), wheels.GetWheelByIndex(i));
        // The joints form a chain: the suspension joint holds the body that carries the wheel
        // joint, and the wheel joint holds the wheel. A break in it would leave the spring acting
        // on something other than the arm.
        EXPECT_EQ(axis->SuspensionJoint()->connectedBody(), axis->WheelJoint()->attachedRigidbody());
        // The arm's centre of mass is expected at the origin of its own body.
        EXPECT_EQ(axis->WheelJoint()->attachedRigidbody()->centerOfMass(), engine::Vec2(0, 0));
        // AnchorX has to report the place where the spring is really attached, so the two must not
        // drift apart.
        EXPECT_FLOAT_EQ(axis->AnchorX(), axis->SuspensionJoint()->anchor().x);
    }
}

}  // namespace
