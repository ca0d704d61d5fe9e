// The "OptionsMenu" scene: the main menu's settings button opens it, its back button (or Escape)
// returns to the main menu, the volume sliders change the volumes the game keeps in the preferences,
// and the controls list rebinds the player's keys, which drive the next run and survive a restart.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/prefs.h"
#include "engine/input/input_actions.h"
#include "engine/platform/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_navigation.h"
#include "game/data/gameplay_context.h"
#include "game/menus/ui_control_binding_row.h"
#include "game/rover/input_controller.h"
#include "game/shell/game_controls.h"
#include "tests/game/menus_test_support.h"

namespace {

using engine::Input;
using engine::InputActions;

// Plays the options scene with injected taps, drags and key presses, then compares three things:
// what the rows and switches show, what engine::Prefs holds, and what a later scene does with it.
// InputActions and Prefs are static, so the fixture defines the bindings before a test and clears
// them after it. The helpers build object paths from this prefix and an action name, so a row's
// object must be named after its action. Tests about the next run load its scene directly, after
// the choice has been stored.
constexpr const char* kControls = "Canvas/OptionsPanel/Controls/";

class OptionsMenuTest : public menus_test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        GameControls::Define();  // the defaults: the preferences are empty
    }
    // The bindings are static and would outlive this test's world, so they are dropped before the
    // base class takes the world down.
    void TearDown() override {
        InputActions::Clear();  // the next world defines them again from its own preferences
        MenuTest::TearDown();
    }

    // A missing row or text gives a marker string instead of a null access, so the comparison
    // fails with a readable value.
    std::string CapText(const std::string& action) {
        auto* text = Get<engine::Text>(kControls + action + "/Key/Keys");
        return text ? text->text : "<no cap>";
    }
    // A missing label also reads as not waiting, so a false result does not prove that the row
    // exists.
    bool Waiting(const std::string& action) {
        engine::GameObject* label = Find(kControls + action + "/Key/Waiting");
        return label && label->activeSelf();
    }
    // A key pressed in one frame and let go in the next.
    void PressKey(SDL_Scancode key) {
        Input::BeginFrame();
        Input::InjectKey(key, true);
        world().Step(menus_test::kFrame);
        Input::BeginFrame();
        Input::InjectKey(key, false);
        world().Step(menus_test::kFrame);
    }
};

TEST_F(OptionsMenuTest, SettingsButtonOpensTheOptionsAndBackReturnsToTheMainMenu) {
    Open("MainMenu");
    Frame(2);
    Tap("Canvas/SettingsButton");
    EXPECT_EQ(FollowLoad().scene, "OptionsMenu");
    Frame(2);
    Tap("Canvas/BackButton");
    EXPECT_EQ(FollowLoad().scene, "MainMenu");
}

TEST_F(OptionsMenuTest, DraggingASliderLeftLowersTheStoredVolume) {
    engine::Prefs::SetFloat("MusicVolume", 1.0f);
    engine::Prefs::SetFloat("SfxVolume", 1.0f);
    Open("OptionsMenu");
    Frame(2);
    // The finger travels 2000 pixels left in 6 steps of about 333, well past the slider's end, so
    // the exact width of the track does not matter.
    Drag("Canvas/OptionsPanel/General/Music/Slider", -2000, 6);
    EXPECT_LT(engine::Prefs::GetFloat("MusicVolume", 1.0f), 0.05f);
    // The fallback is 0 here and 1 in the "lowered" checks, so a key that was never stored fails
    // the test instead of passing by its default.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("SfxVolume", 0.0f), 1.0f);
    Drag("Canvas/OptionsPanel/General/Sound/Slider", -2000, 6);
    EXPECT_LT(engine::Prefs::GetFloat("SfxVolume", 1.0f), 0.05f);
}

TEST_F(OptionsMenuTest, EveryActionHasARowShowingItsKeys) {
    Open("OptionsMenu");
    Frame(2);
    // Walks the game's own action list, so an action added there without a row in the scene fails
    // here by name.
    for (const char* action : GameControls::kAll) {
        EXPECT_NE(Find(kControls + std::string(action) + "/Key"), nullptr) << action;
        EXPECT_FALSE(Waiting(action)) << action;
    }
    EXPECT_EQ(CapText("Gas"), "Right, D");
    EXPECT_EQ(CapText("Turbo"), "Shift, Space") << "both Shift keys read as one";
    EXPECT_EQ(CapText("Pause"), "Escape");
}

TEST_F(OptionsMenuTest, ARebindDrivesTheRoverAfterARestartAndTakesTheKeyFromItsOldAction) {
    Open("OptionsMenu");
    Frame(2);
    Tap(std::string(kControls) + "Brake/Key");
    EXPECT_TRUE(Waiting("Brake"));
    EXPECT_TRUE(engine::UiNavigation::Of(world()).keyCapture()) << "the arrow keys are not the menu's now";
    // D is one of the two default Gas keys. Binding it to Brake replaces all of Brake's keys and
    // leaves Gas with Right alone.
    PressKey(SDL_SCANCODE_D);
    EXPECT_FALSE(Waiting("Brake"));
    EXPECT_EQ(CapText("Brake"), "D");
    EXPECT_EQ(CapText("Gas"), "Right") << "a key drives one action only";
    // Gas now swaps its last default, Right, for G. That leaves Right without an action, which the
    // run below depends on.
    Tap(std::string(kControls) + "Gas/Key");
    PressKey(SDL_SCANCODE_G);
    EXPECT_EQ(CapText("Gas"), "G");
    EXPECT_EQ(engine::Prefs::GetString("controls.Gas"), "G");
    EXPECT_EQ(engine::Prefs::GetString("controls.Brake"), "D");

    // A new start: the preferences come back from their file and the next run reads them.
    ASSERT_TRUE(engine::Prefs::Save());
    // Order matters: the choices are saved first, then wiped from memory together with the
    // bindings. What the run reads after Load can then come only from the file.
    engine::Prefs::DeleteAll();
    InputActions::Clear();
    Restart();
    engine::Prefs::Load();
    // The rover and level of the run are set before its scene is loaded.
    GameplayContext::Init(RoverSettings::Instance()->GetRoverInfoById("scout"),
                          LevelSettings::Instance()->GetLevelInfoById("level_1"));
    world().Scenes().LoadSceneNow("rover_session");
    Frame();
    // Frame() begins another input frame after this injection, so the check relies on the key
    // still being held, not on the moment of the press.
    Input::BeginFrame();
    Input::InjectKey(SDL_SCANCODE_G, true);
    Frame();
    EXPECT_EQ(InputController::Acceleration(), 1) << "G is the gas now";
    // Each key is let go before the next goes down, so every reading of 1, 0 or -1 belongs to a
    // single key.
    Input::InjectKey(SDL_SCANCODE_G, false);
    Input::InjectKey(SDL_SCANCODE_RIGHT, true);
    Frame();
    EXPECT_EQ(InputController::Acceleration(), 0) << "Right is no longer bound to anything";
    Input::InjectKey(SDL_SCANCODE_RIGHT, false);
    Input::InjectKey(SDL_SCANCODE_D, true);
    Frame();
    EXPECT_EQ(InputController::Acceleration(), -1) << "D brakes";
}

TEST_F(OptionsMenuTest, EscapeCancelsAWaitingRowThenLeavesTheMenu) {
    Open("OptionsMenu");
    Frame(2);
    Tap(std::string(kControls) + "Pause/Key");
    ASSERT_TRUE(Waiting("Pause"));
    PressKey(SDL_SCANCODE_F11);
    EXPECT_TRUE(Waiting("Pause")) << "the fullscreen key is the desktop's";
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Waiting("Pause"));
    EXPECT_EQ(CapText("Pause"), "Escape");
    // Escape is also the default Pause key, so the cap reads the same whether the row was
    // cancelled or rebound to Escape. The absent preference tells the two apart.
    EXPECT_FALSE(engine::Prefs::HasKey("controls.Pause")) << "nothing was chosen";
    EXPECT_EQ(ActiveScene(), "OptionsMenu") << "the Escape that cancelled stays in the menu";
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(FollowLoad().scene, "MainMenu");
}

TEST_F(OptionsMenuTest, ResetPutsEveryKeyBackAndForgetsTheChoices) {
    // Rebinds before the scene opens, so the rows have to show the current bindings and not the
    // defaults.
    InputActions::Rebind("Gas", SDL_SCANCODE_G);
    InputActions::Rebind("Pause", SDL_SCANCODE_P);
    Open("OptionsMenu");
    Frame(2);
    EXPECT_EQ(CapText("Gas"), "G");
    Tap(std::string(kControls) + "ResetButton");
    EXPECT_EQ(CapText("Gas"), "Right, D");
    EXPECT_EQ(CapText("Pause"), "Escape");
    // Reset removes the stored keys; it does not store the defaults as if they were choices.
    EXPECT_FALSE(engine::Prefs::HasKey("controls.Gas"));
    EXPECT_FALSE(engine::Prefs::HasKey("controls.Pause"));
}

TEST_F(OptionsMenuTest, PedalSizeSliderSizesThePedalsOfTheNextRun) {
    Open("OptionsMenu");
    Frame(2);
    const std::string slider = "Canvas/OptionsPanel/General/PedalSize/Slider";
    EXPECT_NEAR(Get<engine::Slider>(slider)->value(), 1.0f / 3.0f, 1e-3) << "the middle size, 1";
    EXPECT_FALSE(engine::Prefs::HasKey(InputController::kPedalSizeKey)) << "showing it stores nothing";
    // Overshoots the right end, so the stored size is exactly the maximum.
    Drag(slider, 2000, 6);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(InputController::kPedalSizeKey), InputController::kMaxPedalSize);

    world().Scenes().LoadSceneNow("rover_pedals");
    Frame();
    for (const char* pedal : {"PedalCanvas/Gas", "PedalCanvas/Brake"})
        EXPECT_FLOAT_EQ(Find(pedal)->transform().localScale().x, InputController::kMaxPedalSize) << pedal;
}

TEST_F(OptionsMenuTest, TheFullscreenSwitchKeepsTheChoiceAndFollowsTheDesktopKey) {
    Open("OptionsMenu");
    Frame(2);
    const std::string toggle = "Canvas/OptionsPanel/General/Fullscreen/Toggle";
    // Looks the object up on each call, so it reads the state after the latest tap or frame.
    auto shows = [&](const char* state) { return Find(toggle + "/" + state)->activeSelf(); };
    EXPECT_TRUE(shows("Off"));
    EXPECT_FALSE(shows("On"));
    Tap(toggle);
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_EQ(engine::Prefs::GetInt("Fullscreen"), 1) << "applied again at the next start";
    EXPECT_TRUE(shows("On"));
    EXPECT_EQ(Get<engine::Image>(toggle)->sprite, "art/ui/button_green.svg");
    // Goes past the toggle and changes the screen directly, so the switch must notice by itself
    // within one frame. It also leaves the window mode as the test found it.
    engine::Screen::SetFullScreen(false);  // F11 while the options are shown
    Frame();
    EXPECT_TRUE(shows("Off"));
    EXPECT_FALSE(shows("On"));
}

}  // namespace
