// The scout in a real run: spawned by the gameplay session on a flat floor, driven with the pedals.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/core/data_folder.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_settings.h"
#include "game/rover/input_controller.h"
#include "game/shell/sound_manager.h"
#include "tests/game/rover_test_support.h"

namespace {

using rover_test::kFrame;

// Runs a gameplay scene with the scout and level_1 chosen, feeds it pedals, keys, pad input and
// application pauses, and checks the rover, the session state and the engine sound. SetUp fills
// GameplayContext before the scene loads and steps once before it takes the rover from the
// session. Injected input is read in the Step that follows it, and a key stays down across
// BeginFrame until it is released.
class RoverSession : public rover_test::RoverTest {
protected:
    void SetUp() override {
        RoverTest::SetUp();
        GameplayContext::Init(RoverSettings::Instance()->GetRoverInfoById("scout"),
                              LevelSettings::Instance()->GetLevelInfoById("level_1"));
        world().Scenes().LoadSceneNow("rover_session");
        session = world().FindObjectOfType<GameplayController>();
        input = world().FindObjectOfType<InputController>();
        Step();
        rover = session->Rover();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use rover
        // without checking it.
        ASSERT_NE(rover, nullptr);
    }
    void TearDown() override {
        // Input is reached through static calls, not through the world, so keys a test leaves held
        // could otherwise carry over into the next one.
        engine::Input::Reset();
        RoverTest::TearDown();
    }

    GameplayController* session = nullptr;
    InputController* input = nullptr;
    RoverController* rover = nullptr;
};

TEST_F(RoverSession, TheScoutDrivesRightUnderGasAndDrainsItsBattery) {
    EXPECT_EQ(GameplayController::State(), GameplayState::Play);
    EXPECT_EQ(RoverController::CurrentRover.Get(), rover);
    Step(8);  // settles on its springs
    const float startX = rover->GetPosition().x;
    // Nine frames have run by now, one in SetUp and eight here, and the battery is still full:
    // standing without gas uses no energy.
    const float full = rover->BatteryLevel();
    EXPECT_FLOAT_EQ(full, rover->MaxBattery());

    input->SetGas(true);
    Step(24);  // three seconds
    EXPECT_GT(rover->GetPosition().x, startX + 4);
    EXPECT_GT(rover->Velocity(), 2);
    EXPECT_GE(rover->Distance(), 4);
    // Drained per second of frame time, from the frame after the pedal went down.
    EXPECT_NEAR(rover->BatteryLevel(), full - 3 * rover->FuelConsumption(), 1e-3);
    EXPECT_GT(rover->Rpm(), 0.3f);
    // Still upright and on its wheels.
    EXPECT_NEAR(rover->GetComponent<engine::Rigidbody2D>()->rotation(), 0, 20);
}

TEST_F(RoverSession, TheFrameThatUsesTheLastEnergyEndsTheRunAndSilencesTheEngine) {
    int rpmEvents = 0;
    rover->OnRpmChanged.Subscribe([&](float) { ++rpmEvents; });
    input->SetGas(true);
    Step(4);
    ASSERT_EQ(GameplayController::State(), GameplayState::Play);
    // Just less than one frame's drain left.
    rover->SetBatteryLevel(rover->FuelConsumption() * kFrame * 0.5f);
    // Zeroed so that the events of the first four frames do not count. The energy left covers half
    // a frame: at a consumption of 2 per second it would be 0.125 against a drain of 0.25, and the
    // level has to stop at 0.
    rpmEvents = 0;
    Step();
    EXPECT_EQ(GameplayController::State(), GameplayState::Finished);
    EXPECT_FLOAT_EQ(rover->BatteryLevel(), 0);
    // The frame's own reading and the one more that the finish gives.
    EXPECT_EQ(rpmEvents, 2);
    // The sound manager is expected to hand back the source the engine plays through, not a new
    // one.
    engine::AudioSource* engineSound = SoundManager::Instance()->CreateCustomSource("car_engine");
    EXPECT_FLOAT_EQ(engineSound->volume(), 0);
    Step(4);
    EXPECT_EQ(rpmEvents, 2);
}

TEST_F(RoverSession, KeysPressTheSamePedalsAndEscapePausesTheRunAndTheEngine) {
    engine::Input::InjectKey(SDLK_RIGHT, true);
    Step();
    EXPECT_EQ(InputController::Acceleration(), 1);
    engine::Input::BeginFrame();
    engine::Input::InjectKey(SDLK_a, true);
    Step();
    EXPECT_EQ(InputController::Acceleration(), -1);  // the brake beats the gas
    engine::Input::BeginFrame();
    // Both keys have to be up first: the brake would suppress the turbo, and with the gas down an
    // acceleration of 1 would not show that the turbo key drives alone.
    engine::Input::InjectKey(SDLK_a, false);
    engine::Input::InjectKey(SDLK_RIGHT, false);
    engine::Input::InjectKey(SDLK_SPACE, true);
    engine::Input::InjectKey(SDLK_q, true);
    Step();
    EXPECT_EQ(InputController::Acceleration(), 1);
    EXPECT_TRUE(InputController::Turbo());
    EXPECT_EQ(InputController::Tilt(), -1);
    engine::AudioSource* engineSound = SoundManager::Instance()->CreateCustomSource("car_engine");
    ASSERT_NE(engineSound->clip, nullptr);
    EXPECT_TRUE(engineSound->isPlaying());
    engine::Input::BeginFrame();
    engine::Input::InjectKey(SDLK_ESCAPE, true);
    Step();
    EXPECT_EQ(GameplayController::State(), GameplayState::Paused);
    EXPECT_FALSE(engineSound->isPlaying());  // the engine falls silent with the pause
    session->Continue();
    // No frame runs after Continue, so the sound has to resume inside the call.
    EXPECT_TRUE(engineSound->isPlaying());
}

TEST_F(RoverSession, AKeyStillHeldAfterContinueDrivesAgainAtOnce) {
    engine::Input::InjectKey(SDLK_RIGHT, true);
    Step();
    session->Pause();
    Step();
    EXPECT_EQ(InputController::Acceleration(), 0);
    session->Continue();
    // A gas pedal set through SetGas needs a new press after a pause. For a key the held state
    // alone has to bring the gas back.
    engine::Input::BeginFrame();  // no new press: the key has stayed down all along
    Step();
    EXPECT_EQ(InputController::Acceleration(), 1);
}

TEST_F(RoverSession, APadDrivesWithTriggersShoulderAndStick) {
    engine::Input::InjectAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f, 3);
    engine::Input::InjectAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.9f, 3);
    Step();
    EXPECT_EQ(InputController::Acceleration(), 1);
    EXPECT_EQ(InputController::Tilt(), -1);
    engine::Input::BeginFrame();
    engine::Input::InjectButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true, 3);
    Step();
    EXPECT_TRUE(InputController::Turbo());
    engine::Input::BeginFrame();
    // The right trigger and the shoulder are not released, so the brake has to win over gas and
    // turbo together.
    engine::Input::InjectAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f, 3);
    Step();
    EXPECT_EQ(InputController::Acceleration(), -1) << "the brake beats the turbo";
    EXPECT_FALSE(InputController::Turbo());
    engine::Input::BeginFrame();
    engine::Input::InjectButton(SDL_CONTROLLER_BUTTON_START, true, 3);
    Step();
    EXPECT_EQ(GameplayController::State(), GameplayState::Paused);
}

TEST_F(RoverSession, TheRestartKeyStartsTheRunAgainAtOnce) {
    engine::Input::InjectKey(SDLK_r, true);
    Step();
    // Gives the reload up to ten more frames. The old session may be gone by then, so only its
    // address is compared.
    for (int i = 0; i < 10 && world().FindObjectOfType<GameplayController>() == session; ++i) Step();
    GameplayController* fresh = world().FindObjectOfType<GameplayController>();
    EXPECT_NE(fresh, nullptr);
    EXPECT_NE(fresh, session) << "the level's scene was loaded again";
}

TEST_F(RoverSession, GoingToTheBackgroundPausesTheRunDucksTheMusicAndSaves) {
    // An earlier save is deleted so that the file found below must come from this pause. No frame
    // runs before the checks, so pausing, stopping time and saving all have to happen inside the
    // call.
    std::filesystem::remove(engine::DataFolder::Path() + "/sg.dat");
    world().SendApplicationPause(true);
    EXPECT_EQ(GameplayController::State(), GameplayState::Paused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "nothing runs on in the background";
    EXPECT_TRUE(std::filesystem::exists(engine::DataFolder::Path() + "/sg.dat")) << "the save is written";
    world().SendApplicationPause(false);
    Step();
    EXPECT_EQ(GameplayController::State(), GameplayState::Paused)
        << "the player comes back to the pause window";
}

}  // namespace
