// The pedals turned into the drive command: priorities, the pause rule and the pedal tints.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/rover/input_controller.h"
#include "game/rover/pedal_controller.h"
#include "game/world/gameplay_controller.h"

namespace {

// Presses pedals on an InputController, steps a world and reads back the static Acceleration,
// Turbo and Tilt. The state in GameplaySession changes how held pedals count, so the tests switch
// it between Play and Paused around the frames. The last test loads a scene and follows the same
// presses through to the colours of the pedal images.
class PlayerInput : public ::testing::Test {
protected:
    void SetUp() override {
        GameplaySession::Current().SetState(GameplayState::Play);
        input = engine::GameObject::Create("Input")->AddComponent<InputController>();
    }

    // Sets all five pedals on every call, so none keeps its state from an earlier row.
    void Hold(bool gas, bool brake, bool turbo, bool back, bool forward) {
        input->SetGas(gas);
        input->SetBreak(brake);
        input->SetTurbo(turbo);
        input->SetBack(back);
        input->SetFrw(forward);
    }
    void Frame() { world.Step(0.125f); }

    // gtest builds a new fixture for each test, so this world exists before SetUp creates the
    // input object and no test inherits another's objects.
    engine::World world;
    InputController* input = nullptr;
};

TEST_F(PlayerInput, BrakeBeatsTurboTurboBeatsGasBackBeatsForward) {
    struct Case {
        bool gas, brake, turbo, back, forward;
        int acceleration;
        bool turboCommand;
        int tilt;
    };
    const Case cases[] = {
        {false, false, false, false, false, 0, false, 0},
        {true, false, false, false, false, 1, false, 0},
        {true, true, false, false, false, -1, false, 0},  // brake and gas
        {false, true, true, false, false, -1, false, 0},  // brake and turbo: no turbo
        {false, false, true, false, false, 1, true, 0},   // the turbo pedal alone accelerates
        {true, false, true, false, false, 1, true, 0},
        {false, false, false, true, true, 0, false, -1},  // both tilts: back
        {false, false, false, false, true, 0, false, 1},
    };
    // One controller goes through all the rows, so a row also checks that the one before it leaves
    // nothing behind: turbo is on in the sixth row and has to be off again in the seventh, where
    // only the tilts are held.
    for (const Case& c : cases) {
        Hold(c.gas, c.brake, c.turbo, c.back, c.forward);
        Frame();
        EXPECT_EQ(InputController::Acceleration(), c.acceleration)
            << c.gas << c.brake << c.turbo << c.back << c.forward;
        EXPECT_EQ(InputController::Turbo(), c.turboCommand)
            << c.gas << c.brake << c.turbo << c.back << c.forward;
        EXPECT_EQ(InputController::Tilt(), c.tilt) << c.gas << c.brake << c.turbo << c.back << c.forward;
    }
}

TEST_F(PlayerInput, APauseLetsGoOfGasAndBrakeButNotOfTheTurbo) {
    Hold(true, false, false, true, false);
    Frame();
    GameplaySession::Current().SetState(GameplayState::Paused);
    Frame();
    EXPECT_EQ(InputController::Acceleration(), 0);
    EXPECT_EQ(InputController::Tilt(), 0);
    GameplaySession::Current().SetState(GameplayState::Play);
    Frame();
    EXPECT_EQ(InputController::Acceleration(), 0);  // the resting finger has to press again
    EXPECT_EQ(InputController::Tilt(), -1);         // the tilt pedal keeps its held state

    // The pause has already let go of the gas and nothing presses it again, so the acceleration of
    // 1 after the second pause can come only from the turbo pedal.
    input->SetTurbo(true);
    Frame();
    GameplaySession::Current().SetState(GameplayState::Paused);
    Frame();
    EXPECT_TRUE(InputController::Turbo());  // left as it was
    GameplaySession::Current().SetState(GameplayState::Play);
    Frame();
    EXPECT_EQ(InputController::Acceleration(), 1);
    EXPECT_TRUE(InputController::Turbo());
}

TEST_F(PlayerInput, ANewControllerClearsTheCommand) {
    Hold(true, false, true, false, true);
    Frame();
    ASSERT_EQ(InputController::Acceleration(), 1);
    engine::GameObject::Create("Another")->AddComponent<InputController>();
    // No frame runs after the second controller is added, so the clearing has to happen while it
    // is being created.
    EXPECT_EQ(InputController::Acceleration(), 0);
    EXPECT_FALSE(InputController::Turbo());
    EXPECT_EQ(InputController::Tilt(), 0);
}

TEST(PedalTint, OnlyAChangeOfStateTintsThePicture) {
    engine::World world;
    GameplaySession::Current().SetState(GameplayState::Play);
    world.Scenes().LoadSceneNow("rover_pedals");
    auto* input = world.FindObjectOfType<InputController>();
    auto* gas = engine::GameObject::Find("Gas")->GetComponent<engine::Image>();
    auto* brake = engine::GameObject::Find("Brake")->GetComponent<engine::Image>();
    const engine::Color pressed{0.5f, 0.8f, 0.5f, 1};
    input->SetGas(true);
    world.Step(0.125f);
    EXPECT_EQ(gas->color, pressed);
    EXPECT_EQ(brake->color, engine::Color::White());

    // Held on: the pedal is not tinted again (a colour set meanwhile stays).
    gas->color = engine::Color::Black();
    // Black is neither the pressed nor the released colour, so a new tint in this frame would
    // show.
    world.Step(0.125f);
    EXPECT_EQ(gas->color, engine::Color::Black());

    input->SetGas(false);
    world.Step(0.125f);
    EXPECT_EQ(gas->color, engine::Color::White());

    // Outside play the pictures are left as they are.
    input->SetBreak(true);
    // The pause comes before any frame has seen the brake pressed, so this press is not handled in
    // play.
    GameplaySession::Current().SetState(GameplayState::Paused);
    world.Step(0.125f);
    EXPECT_EQ(brake->color, engine::Color::White());
    GameplaySession::Current().SetState(GameplayState::Menu);
}

}  // namespace
