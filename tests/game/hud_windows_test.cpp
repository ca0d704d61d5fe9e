// The pause window's animations on the real clock and its lock, its buttons, the hidden force-complete
// button, and the result window's outcomes: titles, lines, payment, the next level or the "Gameover"
// flag, the play count, the tip for a fully upgraded rover and the way out.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/app_stat.h"
#include "game/data/level_settings.h"
#include "game/data/rover_settings.h"
#include "game/hud/ui_pause_window_controller.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/shell/scene_loader.h"
#include "game/shell/string_extensions.h"
#include "tests/game/rover_test_support.h"

namespace {

// Runs the real session scene and its two windows. The pointers below are null until Load has run,
// and Load is not part of SetUp because some tests must buy upgrades before the scene is loaded.
class WindowsTest : public rover_test::RoverTest {
protected:
    void Load() {
        world().Scenes().LoadSceneNow("world_session");
        session = world().FindObjectOfType<GameplayController>();
        engine::GameObject* windows = engine::GameObject::Find("Windows");
        pause = windows->FindChild("PauseWindow")->GetComponent<UIPauseWindowController>();
        result = windows->FindChild("ResultWindow")->GetComponent<UIResultWindowController>();
        Step();
    }

    // Every step of every scout ladder, bought in ladder order.
    void BuyEverything() {
        const RoverInfo* scout = RoverSettings::Instance()->GetRoverInfoById("scout");
        std::vector<std::string> all;
        for (const auto* ladder :
             {&scout->EngineUpgradesInfo, &scout->TransmissionUpgradesInfo, &scout->SuspensionUpgradesInfo,
              &scout->WheelsUpgradesInfo, &scout->GunUpgradesInfo, &scout->BatteryUpgradesInfo,
              &scout->MaleUpgradesInfo, &scout->TurboUpgradesInfo, &scout->StabilizerUpgradesInfo}) {
            for (const UpgradeInfo& step : *ladder) {
                // Steps with a price of 0 are left out, so the list holds only those that have to
                // be paid for.
                if (step.Price > 0) all.push_back(step.Id);
            }
        }
        Buy("scout", all);
    }

    engine::GameObject& Inner() { return *pause->gameObject().FindChild("Inner"); }
    float DimAlpha() { return pause->gameObject().FindChild("Dim")->GetComponent<engine::Image>()->color.a; }
    engine::Button* PauseButton(const char* name) {
        return Inner().FindChild(name)->GetComponent<engine::Button>();
    }
    std::string ResultText(const char* name) {
        return result->gameObject().FindChild(name)->GetComponent<engine::Text>()->text;
    }
    bool TipShown() { return result->gameObject().FindChild("Tip")->activeSelf(); }

    GameplayController* session = nullptr;
    UIPauseWindowController* pause = nullptr;
    UIResultWindowController* result = nullptr;
};

TEST_F(WindowsTest, PauseWindowOpensOnTheRealClockAndIsLockedMeanwhile) {
    Load();
    session->Pause();
    ASSERT_TRUE(pause->gameObject().activeSelf());
    EXPECT_TRUE(pause->IsLocked());
    EXPECT_EQ(Inner().transform().localScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(DimAlpha(), 0);
    EXPECT_FALSE(Inner().FindChild("ForceComplete")->activeSelf());  // never shown to the player

    // A locked window drops both calls. If either got through, the state would leave Paused or the
    // window would be gone after the steps below.
    pause->Hide();                              // dropped while it opens
    PauseButton("Continue")->onClick.Invoke();  // ignored too: the run stays paused under the window
    EXPECT_EQ(GameplayController::State(), GameplayState::Paused);
    Step(1);  // the show routine waits a frame
    Step(2);  // 0.25 s of real time while the game time stands still
    EXPECT_TRUE(pause->gameObject().activeSelf());
    EXPECT_FALSE(pause->IsLocked());
    EXPECT_EQ(Inner().transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(DimAlpha(), UIGameplayWindowController::kBackgroundAlpha);

    PauseButton("Continue")->onClick.Invoke();
    // The game goes on at the click itself, while the window is still active and locked; it
    // disappears only when the closing animation has run.
    EXPECT_EQ(GameplayController::State(), GameplayState::Play);
    EXPECT_TRUE(pause->IsLocked());  // closing
    Step(2);
    EXPECT_FALSE(pause->gameObject().activeSelf());
    EXPECT_FALSE(pause->IsLocked());
    EXPECT_FLOAT_EQ(DimAlpha(), 0);
}

TEST_F(WindowsTest, ExitLeavesForTheHangarWithTheMenuState) {
    Load();
    session->Pause();
    // The same three steps as in the test above: the window has to finish opening first, because a
    // locked window ignores its buttons.
    Step(3);
    PauseButton("Exit")->onClick.Invoke();
    // The state changes at the click, while the scene load is still in progress.
    EXPECT_EQ(GameplayController::State(), GameplayState::Menu);
    EXPECT_TRUE(SceneLoader::Instance()->InProgress());
}

TEST_F(WindowsTest, ResultLinesAndTitles) {
    EXPECT_EQ(UIResultWindowController::CreditsLine(150), "+150 CR");
    EXPECT_EQ(UIResultWindowController::DistanceLine(250),
              StringExtensions::Localize("ResultDistance") + ": 250\xD0\x9C");
    EXPECT_STREQ(UIResultWindowController::TitleKey(GameResult::Crashed), "ResultUpsideDown");
    EXPECT_STREQ(UIResultWindowController::TitleKey(GameResult::OutOfBattery), "ResultOutOfFuel");
    EXPECT_STREQ(UIResultWindowController::TitleKey(GameResult::LevelComplete), "ResultLevelCompleted");
    // A completed level is the one result that leads to the level map; both failures lead to the
    // hangar, whatever their title.
    EXPECT_STREQ(UIResultWindowController::NextScene(GameResult::LevelComplete), "LevelsMenu");
    EXPECT_STREQ(UIResultWindowController::NextScene(GameResult::Crashed), "HangarMenu");
    EXPECT_STREQ(UIResultWindowController::NextScene(GameResult::OutOfBattery), "HangarMenu");
}

TEST_F(WindowsTest, NothingEarnedIsStillPaidAndCounted) {
    Load();
    std::vector<std::pair<std::string, std::int64_t>> paid;
    // Subscribed after Load, so the list holds just what Show pays. It is compared as a whole: a
    // payment of 0 must still raise the event once, and a second event would fail the test.
    ProgressManager::Instance()->OnCurrencyBalanceChanged.Subscribe(
        [&](const std::string& id, std::int64_t balance) { paid.emplace_back(id, balance); });
    result->Show(0, 3, GameResult::Crashed);
    EXPECT_TRUE(result->gameObject().activeSelf());
    EXPECT_EQ(ResultText("Credits"), "+0 CR");
    EXPECT_EQ(ResultText("Title"), StringExtensions::Localize("ResultUpsideDown"));
    EXPECT_EQ(paid, (std::vector<std::pair<std::string, std::int64_t>>{{"Credit", 0}}));
    EXPECT_EQ(AppStat::CompletedGameplaySessionsForLevel("level_1"), 1);
    // A crash counts as a played session of level_1 but must not open the next level.
    EXPECT_EQ(ProgressManager::Instance()->GetLevelState("level_2"), LevelState::Closed);
}

TEST_F(WindowsTest, ACompletedLevelOpensTheNextAndLeadsToTheLevelMap) {
    Load();
    result->Show(200, 250, GameResult::LevelComplete);
    EXPECT_EQ(ProgressManager::Instance()->GetLevelState("level_2"), LevelState::Opened);
    // There is still a level to open here, so the flag stays 0; the test for the last level is the
    // opposite case.
    EXPECT_EQ(ProgressManager::Instance()->GetInt("Gameover", 0), 0);
    EXPECT_EQ(ProgressManager::Instance()->GetCurrencyBalance("Credit"), 200);
    // Saved at once: a new start reads the credits back.
    Restart();
    EXPECT_EQ(ProgressManager::Instance()->GetCurrencyBalance("Credit"), 200);
}

// Text and balance are separate: the full 200 is in the balance as soon as Show returns, while the
// line still reads "+0 CR". Leaving during the count therefore costs the player nothing.
TEST_F(WindowsTest, TheFiguresCountUpOnTheRealClockWhileTheCreditsArePaidAtOnce) {
    Load();
    engine::Time::SetTimeScale(0);  // the count goes on whatever the game's clock does
    result->Show(200, 250, GameResult::LevelComplete);
    EXPECT_EQ(ResultText("Credits"), "+0 CR");
    EXPECT_EQ(ProgressManager::Instance()->GetCurrencyBalance("Credit"), 200);
    Step(18, 1.0f / 30.0f);  // 0.6 s of a 1.2 s count
    const std::string halfway = ResultText("Credits");
    EXPECT_NE(halfway, "+0 CR");
    EXPECT_NE(halfway, "+200 CR");
    // Another full second makes 1.6 s in all, past the 1.2 s count, so the figures must have
    // stopped at their final values and not run beyond them.
    Step(30, 1.0f / 30.0f);
    EXPECT_EQ(ResultText("Credits"), "+200 CR");
    EXPECT_EQ(ResultText("Distance"), UIResultWindowController::DistanceLine(250));
    // Half the time gives three quarters of the amount, so 200 credits would stand at about 150
    // halfway, where an even count would stand at 100.
    EXPECT_FLOAT_EQ(UIResultWindowController::CountedShare(0.6f, 1.2f), 0.75f)
        << "eased: quick, then slowing";
}

TEST_F(WindowsTest, CompletingTheLastLevelSetsGameover) {
    Load();
    // The player has reached the last level of the campaign.
    while (ProgressManager::Instance()->OpenNextLevel()) {
    }
    // The loop above opened levels until OpenNextLevel returned false. With nothing left to open,
    // completing a level sets the flag instead, and the payment is made as usual.
    result->Show(200, 250, GameResult::LevelComplete);
    EXPECT_EQ(ProgressManager::Instance()->GetInt("Gameover", 0), 1);
    EXPECT_EQ(ResultText("Title"), StringExtensions::Localize("ResultLevelCompleted"));
    EXPECT_EQ(ProgressManager::Instance()->GetCurrencyBalance("Credit"), 200);
    result->gameObject().FindChild("Next")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(SceneLoader::Instance()->InProgress());
}

// The same result and figures as in the next test; only the rover's upgrades differ, so they alone
// decide about the tip.
TEST_F(WindowsTest, OutOfBatteryTipOnlyForAFullyUpgradedRover) {
    Load();
    result->Show(10, 50, GameResult::OutOfBattery);
    EXPECT_FALSE(TipShown());
}

TEST_F(WindowsTest, OutOfBatteryWithAFullyUpgradedRoverShowsTheTip) {
    // Bought before Load, so that the rover in the scene is created with the upgrades in place.
    BuyEverything();
    Load();
    // Checked first, because a ladder missing from BuyEverything would otherwise look like a fault
    // of the tip.
    ASSERT_TRUE(RoverController::CurrentRover->IsRoverFullyUpgraded());
    result->Show(10, 50, GameResult::OutOfBattery);
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(ResultText("Title"), StringExtensions::Localize("ResultOutOfFuel"));
}

// The counterpart with the same full rover and another result: the tip needs both the empty
// battery and the full upgrades.
TEST_F(WindowsTest, ACrashWithAFullyUpgradedRoverShowsNoTip) {
    BuyEverything();
    Load();
    result->Show(10, 50, GameResult::Crashed);
    EXPECT_FALSE(TipShown());
}

}  // namespace
