// The main menu on the game's own "MainMenu" scene: story mode and free ride and where each leads (the
// scene and whether the loading screen shows), and the new-game question once the story is finished.
#include <gtest/gtest.h>

#include <string>

#include "game/data/level_info.h"
#include "game/menus/ui_game_mode_panel_controller.h"
#include "game/menus/ui_play_button.h"
#include "game/popups/ui_popup_manager.h"
#include "tests/game/menus_test_support.h"

namespace {

class MainMenuTest : public menus_test::MenuTest {
protected:
    void OpenMenu(const std::string& scene = "MainMenu") {
        Open(scene);
        Frame(2);
    }
    bool NewGamePopupShown() {
        UIPopupManager* popups = UIPopupManager::Find();
        return popups && popups->NewGamePopup() && popups->NewGamePopup()->IsShown();
    }
    // A player who has played to the end: the last level completed, the closing dialog shown.
    static void FinishStory(bool lastDialogShowed = true) {
        ProgressManager* progress = ProgressManager::Instance();
        PlayUpTo("level_8");
        progress->SetInt("StoryTold", 1);
        progress->GiveCurrency("Credit", 900);
        progress->SetInt("Gameover", 1);
        if (lastDialogShowed) progress->SetInt("LastDialogShowed", 1);
    }
    // Lets the popup finish sliding in or out.
    void WaitForPopup() { Frame(30); }
};

TEST_F(MainMenuTest, StoryModeLeadsToItsTargetSceneAndFreeRideToTheHangar) {
    OpenMenu();
    auto* story = Get<UIPlayButton>("Canvas/ModePanel/StoryButton");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->TargetScene, "LevelsMenu");
    EXPECT_TRUE(story->UseLoader);
    Tap("Canvas/ModePanel/StoryButton");
    EXPECT_FALSE(NewGamePopupShown());
    // A fresh game opens with its prologue; once told, the button leads to the level map.
    menus_test::SceneChange change = FollowLoad();
    EXPECT_EQ(change.scene, "StoryScreen");
    EXPECT_FALSE(change.withLoader);
    ProgressManager::Instance()->SetInt("StoryTold", 1);
    OpenMenu();
    Tap("Canvas/ModePanel/StoryButton");
    change = FollowLoad();
    EXPECT_EQ(change.scene, "LevelsMenu");
    EXPECT_TRUE(change.withLoader);

    OpenMenu();
    Tap("Canvas/ModePanel/FreeRideButton");
    change = FollowLoad();
    EXPECT_EQ(change.scene, "HangarMenu");
    EXPECT_FALSE(change.withLoader);
}

TEST_F(MainMenuTest, AFinishedStoryAsksFirstNoKeepsEverythingYesStartsAfresh) {
    FinishStory();
    OpenMenu();
    Tap("Canvas/ModePanel/StoryButton");
    EXPECT_FALSE(loader->InProgress());
    ASSERT_TRUE(NewGamePopupShown());
    WaitForPopup();
    Tap("PopupLayer/NewGamePopup/NoButton");
    WaitForPopup();
    EXPECT_FALSE(NewGamePopupShown());
    EXPECT_FALSE(loader->InProgress());
    ProgressManager* progress = ProgressManager::Instance();
    EXPECT_EQ(progress->GetInt("Gameover", 0), 1);
    EXPECT_EQ(progress->GetCurrencyBalance("Credit"), 900);

    Tap("Canvas/ModePanel/StoryButton");
    ASSERT_TRUE(NewGamePopupShown());
    WaitForPopup();
    Tap("PopupLayer/NewGamePopup/YesButton");
    EXPECT_EQ(progress->GetCurrencyBalance("Credit"), 0);
    EXPECT_EQ(progress->GetCurrentLevel()->Id, "level_1");
    EXPECT_EQ(progress->GetInt("Gameover", 0), 0);
    EXPECT_EQ(progress->GetInt("LastDialogShowed", 0), 0);
    EXPECT_FALSE(progress->IsUpgradePurchased("scout", "motor_2"));
    // The new game opens with its prologue again.
    const menus_test::SceneChange change = FollowLoad();
    EXPECT_EQ(change.scene, "StoryScreen");
    EXPECT_FALSE(change.withLoader);
}

TEST_F(MainMenuTest, OnlyOneOfTheTwoEndKeysAsksNothing) {
    FinishStory(/*lastDialogShowed=*/false);
    OpenMenu();
    Tap("Canvas/ModePanel/StoryButton");
    EXPECT_FALSE(NewGamePopupShown());
    EXPECT_EQ(FollowLoad().scene, "LevelsMenu");
}

// The panel's own question, for a story button that is a plain button: yes starts the story screens
// and locks the panel, so free ride does nothing any more.
TEST_F(MainMenuTest, ThePanelAsksForAPlainStoryButtonAndLocksItselfOnYes) {
    FinishStory();
    OpenMenu("menus_mode_panel");
    Tap("Canvas/Panel/Story");
    ASSERT_TRUE(NewGamePopupShown());
    WaitForPopup();
    Tap("PopupLayer/NewGamePopup/YesButton");
    auto* panel = Get<UIGameModePanelController>("Canvas/Panel");
    EXPECT_TRUE(panel->IsLocked());
    EXPECT_EQ(ProgressManager::Instance()->GetCurrencyBalance("Credit"), 0);
    EXPECT_TRUE(loader->InProgress());
}

TEST_F(MainMenuTest, FreeRideWhileThePanelIsLockedDoesNothing) {
    OpenMenu("menus_mode_panel");
    Get<UIGameModePanelController>("Canvas/Panel")->Lock();
    Tap("Canvas/Panel/FreeRide");
    EXPECT_FALSE(loader->InProgress());
}

}  // namespace
