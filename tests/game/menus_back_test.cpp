// Escape and the pad's B as "back" in every menu and window a player meets, and the settings over a
// paused run: opened from the pause window, closed again onto it, without leaving the run.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/input_actions.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_navigation.h"
#include "game/data/gameplay_context.h"
#include "game/hud/ui_tutorial_controller.h"
#include "game/popups/ui_popup_manager.h"
#include "game/shell/game_controls.h"
#include "game/world/gameplay_controller.h"
#include "tests/game/menus_test_support.h"

namespace {

using engine::Input;

// Plays Escape and pad B into real scenes and checks where each press leads: to another scene, to
// a closed popup or panel, or back to the pause window. A test opens a scene, lets some frames
// pass, sends a press through Back or PressKey, then reads the result from FollowLoad, Shown or
// GameplayController's state. Both press helpers step the world themselves, once with the key down
// and once with it up. Input and its bindings are reached statically, not through the fixture, so
// TearDown clears the actions.
class BackTest : public menus_test::MenuTest {
protected:
    void TearDown() override {
        engine::InputActions::Clear();
        MenuTest::TearDown();
    }
    // Escape (or the pad's B) pressed in one frame and let go in the next.
    void Back(bool pad) {
        // The input frame begins before the event is injected, so the Step that follows sees the
        // press as new.
        Input::BeginFrame();
        if (pad)
            Input::InjectButton(SDL_CONTROLLER_BUTTON_B, true);
        else
            Input::InjectKey(SDL_SCANCODE_ESCAPE, true);
        world().Step(menus_test::kFrame);
        // The release gets a frame of its own; without it the button would stay down and a second
        // Back could not count as a fresh press.
        Input::BeginFrame();
        if (pad)
            Input::InjectButton(SDL_CONTROLLER_BUTTON_B, false);
        else
            Input::InjectKey(SDL_SCANCODE_ESCAPE, false);
        world().Step(menus_test::kFrame);
    }
    void PressKey(SDL_Scancode key) {
        Input::BeginFrame();
        Input::InjectKey(key, true);
        world().Step(menus_test::kFrame);
        Input::BeginFrame();
        Input::InjectKey(key, false);
        world().Step(menus_test::kFrame);
    }
    // A missing object reads as hidden, and so does one whose own flag is on but whose parent is
    // off.
    bool Shown(const std::string& path) {
        engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
};

struct BackCase {
    const char* scene;
    const char* to;
};

class MenuBack : public BackTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(MenuBack, EscapeAndPadBLeaveTheMenuTheWayItsBackButtonDoes) {
    // Both devices run inside one test, so the scene is opened afresh for the second pass, after
    // the first has left it.
    for (bool pad : {false, true}) {
        Open(GetParam().scene);
        Frame(2);
        Back(pad);
        EXPECT_EQ(FollowLoad().scene, GetParam().to) << (pad ? "pad B" : "Escape");
    }
}

// The scene name becomes the test's name, so it must be unique among the cases and hold only
// characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(Menus, MenuBack,
                         ::testing::Values(BackCase{"OptionsMenu", "MainMenu"},
                                           BackCase{"LevelsMenu", "MainMenu"},
                                           BackCase{"HangarMenu", "LevelsMenu"},
                                           BackCase{"EndGameCredits", "MainMenu"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(BackTest, PadBAnswersAPopupWithItsMildestButton) {
    Open("MainMenu");
    Frame(2);
    bool yes = false, no = false;
    // Both answers are recorded, so the test tells a declined popup from one that merely vanished.
    UIPopupManager::Instance()->ShowNewGamePopup([&] { yes = true; }, [&] { no = true; });
    Frame(30);
    Back(true);
    Frame(30);
    EXPECT_TRUE(no);
    EXPECT_FALSE(yes);
    // The press was spent on the popup and did not reach the menu beneath it.
    EXPECT_EQ(ActiveScene(), "MainMenu");
    UIPopupManager::Instance()->ShowMessagePopup("Title", "Message");
    Frame(30);
    // Asserted first, so that the hidden popup further down is the work of Escape.
    ASSERT_TRUE(UIPopupManager::Instance()->MessagePopup()->gameObject().activeSelf());
    Back(false);
    Frame(30);
    EXPECT_FALSE(UIPopupManager::Instance()->MessagePopup()->gameObject().activeSelf());
}

TEST_F(BackTest, InTheHangarBClosesTheUpgradePanelBeforeItLeaves) {
    Open("HangarMenu");
    Frame(2);
    Tap("Canvas/Upgrades/MotorButton");
    Frame(20);
    ASSERT_TRUE(Shown("Canvas/UpgradePanel"));
    Back(true);
    Frame(20);
    EXPECT_FALSE(Shown("Canvas/UpgradePanel"));
    EXPECT_FALSE(SceneLoader::Instance()->InProgress()) << "the hangar stays";
    // With the panel gone, the same button now acts on the hangar itself.
    Back(true);
    EXPECT_EQ(FollowLoad().scene, "LevelsMenu");
}

TEST_F(BackTest, TheSettingsOpenOverThePausedRunAndCloseBackOntoIt) {
    ProgressManager::Instance()->SetInt(UITutorialController::kFirstStartKey, 1);
    // The rover and level of the run are put in place before the level scene opens.
    GameplayContext::Init(RoverSettings::Instance()->GetRoverInfoById("scout"),
                          LevelSettings::Instance()->GetLevelInfoById("level_1"));
    Open("Level_Desert");
    Frame(3);
    ASSERT_EQ(GameplayController::State(), GameplayState::Play);
    PressKey(SDL_SCANCODE_ESCAPE);
    Frame(15);
    ASSERT_EQ(GameplayController::State(), GameplayState::Paused);

    Tap("Windows/PauseWindow/Inner/OptionsButton");
    Frame(15);
    EXPECT_TRUE(Shown("OptionsWindow/Inner/OptionsPanel/Controls"));
    EXPECT_FALSE(Shown("Windows/PauseWindow/Inner")) << "the settings take the pause window's place";

    // R bound to the gas from here is a choice, not the restart key.
    const std::string controls = "OptionsWindow/Inner/OptionsPanel/Controls/";
    // Tapping the key field makes it wait, and the next key pressed becomes the binding.
    Tap(controls + "Gas/Key");
    PressKey(SDL_SCANCODE_R);
    EXPECT_EQ(Get<engine::Text>(controls + "Gas/Key/Keys")->text, "R");
    // The dash stands for an action left without a key: R has moved from Restart to Gas and does
    // not serve both.
    EXPECT_EQ(Get<engine::Text>(controls + "Restart/Key/Keys")->text, "\u2014");
    EXPECT_FALSE(SceneLoader::Instance()->InProgress()) << "the run was not restarted";

    // One press closes one layer, so the run underneath is still paused.
    Back(false);
    Frame(15);
    EXPECT_FALSE(Shown("Windows/OptionsWindow"));
    EXPECT_TRUE(Shown("Windows/PauseWindow/Inner"));
    EXPECT_EQ(GameplayController::State(), GameplayState::Paused);
    EXPECT_EQ(ActiveScene(), "Level_Desert");
    Back(true);  // the pause window's Continue
    Frame(15);
    EXPECT_EQ(GameplayController::State(), GameplayState::Play);
}

}  // namespace
