// Which dialogs the level map and the hangar offer: the current level's opening dialog once, the
// hangar dialog and the follow-up after the level's first finished run (one after the other), and the
// campaign's closing dialog after the last level is won, which leads to the end credits however the
// runs before it went.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/data/app_stat.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_info.h"
#include "game/data/level_settings.h"
#include "game/data/progress_manager.h"
#include "game/data/rover_settings.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/popups/closing_dialog.h"
#include "game/popups/ui_talk_dialog_controller.h"
#include "game/shell/scene_loader.h"
#include "tests/game/popups_test_support.h"

namespace {

class LevelDialogsTest : public popups_test::PopupTest {
protected:
    UITalkDialogController* Talk() { return dynamic_cast<UITalkDialogController*>(manager->TalkPopup()); }
    bool TalkShown() { return Talk()->IsShown() && !Talk()->IsHiding(); }
    // Reads the shown dialog to its end, tap by tap.
    void ReadToTheEnd() {
        Wait(manager->AnimationTime());
        const std::string id = Talk()->Id();
        for (int taps = 0; taps < 40 && Talk()->Id() == id && TalkShown(); ++taps) Talk()->NextStep();
        Wait(manager->AnimationTime());
    }
    void ReachLastLevel() {
        while (ProgressManager::Instance()->OpenNextLevel()) {
        }
    }
    const LevelInfo& Current() { return *ProgressManager::Instance()->GetCurrentLevel(); }
    void FinishRun() { AppStat::CompleteGameplaySession(Current().Id); }
    // A new app start, with the progress saved as quitting would.
    void Relaunch() {
        ProgressManager::Instance()->Sync();
        Restart();
    }
};

TEST_F(LevelDialogsTest, TheOpeningDialogIsOfferedUntilReadToItsEnd) {
    LoadMenu("popups_levels_menu");
    ASSERT_TRUE(TalkShown());
    EXPECT_EQ(Talk()->Id(), "dialog.level_1.prev");
    Wait(manager->AnimationTime());
    Talk()->NextStep();  // completes the first step only
    Relaunch();
    LoadMenu("popups_levels_menu");
    ASSERT_TRUE(TalkShown());  // not read to its end: offered again
    ReadToTheEnd();
    EXPECT_EQ(ProgressManager::Instance()->GetInt("dialog.level_1.prevDialog", 0), 1);
    Relaunch();
    LoadMenu("popups_levels_menu");
    EXPECT_FALSE(TalkShown());

    ProgressManager::Instance()->OpenNextLevel();
    Relaunch();
    LoadMenu("popups_levels_menu");
    ASSERT_TRUE(TalkShown());
    EXPECT_EQ(Talk()->Id(), "dialog.level_2.prev");
}

TEST_F(LevelDialogsTest, TheHangarDialogThenTheFollowUpAfterTheFirstRun) {
    LoadMenu("popups_hangar_menu");
    ASSERT_TRUE(TalkShown());
    EXPECT_EQ(Talk()->Id(), "dialog.level_1.garage");
    ReadToTheEnd();
    EXPECT_FALSE(Talk()->IsShown());

    FinishRun();  // a first run that did not reach the finish
    Relaunch();
    LoadMenu("popups_hangar_menu");
    ASSERT_TRUE(TalkShown());
    EXPECT_EQ(Talk()->Id(), "dialog.level_1.post");
    ReadToTheEnd();
    EXPECT_EQ(ProgressManager::Instance()->GetInt("dialog.level_1.postDialog", 0), 1);

    FinishRun();
    ProgressManager::Instance()->SetInt("dialog.level_1.postDialog", 0);
    Relaunch();
    LoadMenu("popups_hangar_menu");
    EXPECT_FALSE(TalkShown());  // only after exactly one finished run
}

TEST_F(LevelDialogsTest, BothHangarDialogsDueAreToldOneAfterTheOther) {
    FinishRun();
    LoadMenu("popups_hangar_menu");
    ASSERT_EQ(Talk()->Id(), "dialog.level_1.garage");
    ReadToTheEnd();
    // The follow-up came straight after, on the same dimmed screen.
    ASSERT_TRUE(TalkShown());
    EXPECT_EQ(Talk()->Id(), "dialog.level_1.post");
    EXPECT_TRUE(DimShown());
    ReadToTheEnd();
    EXPECT_FALSE(Talk()->IsShown());
    EXPECT_FALSE(DimShown());
}

TEST_F(LevelDialogsTest, TheClosingDialogLeadsToTheEndCreditsAfterTheLastLevelIsWon) {
    ReachLastLevel();
    // Failed runs on the last level first: whatever they showed, the credits stay ahead.
    FinishRun();
    Relaunch();
    LoadMenu("popups_hangar_menu");
    if (TalkShown()) ReadToTheEnd();
    Relaunch();
    LoadMenu("popups_levels_menu");
    if (TalkShown()) ReadToTheEnd();  // the last level's opening
    EXPECT_FALSE(ClosingDialog::IsDue());

    ProgressManager::Instance()->SetInt(ClosingDialog::kGameoverKey, 1);  // the last level won
    for (int start = 0; start < 2; ++start) {  // offered on every start until read to its end
        Relaunch();
        LoadMenu("popups_levels_menu");
        ASSERT_TRUE(TalkShown()) << start;
        EXPECT_EQ(Talk()->Id(), ClosingDialog::kTextKey);
    }
    ReadToTheEnd();
    EXPECT_EQ(ProgressManager::Instance()->GetInt(ClosingDialog::kLastDialogShowedKey, 0), 1);
    SceneLoader* loader = SceneLoader::Instance();
    for (int i = 0; i < 200 && loader->InProgress(); ++i) Step();
    EXPECT_EQ(world().Scenes().ActiveScene()->name, ClosingDialog::kCreditsScene);

    Relaunch();
    LoadMenu("popups_levels_menu");
    EXPECT_FALSE(TalkShown());
}

TEST_F(LevelDialogsTest, AFollowUpOnTheLastLevelCannotKeepTheCreditsAway) {
    // A catalog whose last level has a follow-up dialog: read after a failed run, it must not count as
    // the closing dialog.
    auto levels = std::make_shared<LevelSettings>(*LevelSettings::Instance());
    levels->LevelsInfo.back().DialogPostLocalizationKey = "dialog.level_7.post";
    LevelSettings::Use(levels);
    ReachLastLevel();
    FinishRun();
    LoadMenu("popups_hangar_menu");
    while (TalkShown()) ReadToTheEnd();
    EXPECT_EQ(ProgressManager::Instance()->GetInt("dialog.level_7.postDialog", 0), 1);

    ProgressManager::Instance()->SetInt(ClosingDialog::kGameoverKey, 1);
    Relaunch();
    LoadMenu("popups_levels_menu");
    ASSERT_TRUE(TalkShown());
    EXPECT_EQ(Talk()->Id(), ClosingDialog::kTextKey);
}

TEST_F(LevelDialogsTest, WinningTheLastLevelTellsTheClosingDialogOverTheResultAndRollsTheCredits) {
    ReachLastLevel();
    const LevelInfo& last = Current();
    GameplayContext::Init(RoverSettings::Instance()->GetRoverInfoById(last.RoverId), &last);
    world().Scenes().LoadSceneNow(last.SceneName);
    manager = UIPopupManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->RatePopup(), nullptr);  // never offered in the middle of a run
    Step();
    UIResultWindowController* result = nullptr;
    for (auto& o : world().Objects()) {
        if (o && !result) result = o->GetComponent<UIResultWindowController>();
    }
    ASSERT_NE(result, nullptr);
    result->Show(200, 250, GameResult::LevelComplete);
    EXPECT_EQ(ProgressManager::Instance()->GetInt(ClosingDialog::kGameoverKey, 0), 1);
    result->CompleteLevel();
    SceneLoader* loader = SceneLoader::Instance();
    EXPECT_FALSE(loader->InProgress());  // the dialog first
    ASSERT_TRUE(TalkShown());
    EXPECT_EQ(Talk()->Id(), ClosingDialog::kTextKey);
    ReadToTheEnd();
    for (int i = 0; i < 400 && loader->InProgress(); ++i) Step();
    EXPECT_EQ(world().Scenes().ActiveScene()->name, ClosingDialog::kCreditsScene);
    EXPECT_EQ(ProgressManager::Instance()->GetInt(ClosingDialog::kLastDialogShowedKey, 0), 1);
}

}  // namespace
