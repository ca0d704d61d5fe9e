// Each level's best distance and best finish time: kept in the save file's int store under
// "BestDistance" / "BestTime" followed by the level id, shown in the result window with a "new best!"
// stamp when a run beats an earlier record.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_records.h"
#include "game/data/level_settings.h"
#include "game/data/progress_manager.h"
#include "game/data/rover_settings.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/hud/ui_run_record_controller.h"
#include "game/rover/input_controller.h"
#include "game/world/gameplay_controller.h"
#include "tests/game/data_test_support.h"

namespace {

class RunRecords : public data_test::DataTest {};

TEST_F(RunRecords, ABestIsKeptOnlyWhenBeatenAndTheFirstRecordIsNoNewBest) {
    struct Case {
        const char* what;
        int distance, ms;
        int bestDistance, bestTime;
        bool newDistance, newTime;
    };
    const Case cases[] = {
        {"first run, not completed", 120, 0, 120, 0, false, false},
        {"shorter run", 90, 0, 120, 0, false, false},
        {"farther run", 200, 0, 200, 0, true, false},
        {"first completed run", 250, 61000, 250, 61000, true, false},
        {"slower completion", 250, 65000, 250, 61000, false, false},
        {"faster completion", 250, 58250, 250, 58250, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRecords::Outcome outcome = LevelRecords::Record("level_2", c.distance, c.ms);
        EXPECT_EQ(LevelRecords::BestDistance("level_2"), c.bestDistance);
        EXPECT_EQ(LevelRecords::BestTime("level_2"), c.bestTime);
        EXPECT_EQ(outcome.newBestDistance, c.newDistance);
        EXPECT_EQ(outcome.newBestTime, c.newTime);
    }
    // Other levels keep their own records; the keys travel in the save file.
    EXPECT_EQ(LevelRecords::BestDistance("level_3"), 0);
    ProgressManager::Instance()->Sync();
    EXPECT_NE(ReadFile("/sg.dat").find("\"BestDistancelevel_2\":250"), std::string::npos)
        << ReadFile("/sg.dat");
    EXPECT_NE(ReadFile("/sg.dat").find("\"BestTimelevel_2\":58250"), std::string::npos);
    EXPECT_EQ(LevelRecords::TimeText(58250), "0:58.2");
    EXPECT_EQ(LevelRecords::TimeText(65300), "1:05.3");
    EXPECT_EQ(LevelRecords::BestLine("level_3"), "");
}

// The first level's real scene, full gas to the finish: the result window shows the best line, the
// save file holds the records, and a later faster run gets the stamp.
TEST_F(RunRecords, AWonRunIsTimedAndAFasterOneIsANewBest) {
    const LevelInfo* level = LevelSettings::Instance()->GetLevelInfoById("level_1");
    ASSERT_NE(level, nullptr);
    auto play = [&]() -> UIResultWindowController* {
        // The level's enemies and objects draw from the random source: each run starts from one seed.
        engine::Random::Seed(1);
        GameplayContext::Instance()->SetSelectedLevel(level);
        GameplayContext::Instance()->SetSelectedRover(
            RoverSettings::Instance()->GetRoverInfoById(level->RoverId));
        world().Scenes().LoadSceneNow(level->SceneName);
        world().FindObjectOfType<InputController>()->SetGas(true);
        for (int frame = 0; frame < 50 * 120; ++frame) {
            world().Step(0.02f);
            if (auto* window = world().FindObjectOfType<UIResultWindowController>()) return window;
        }
        return nullptr;
    };
    UIResultWindowController* window = play();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->LevelResult(), GameResult::LevelComplete);
    auto* records = world().FindObjectOfType<UIRunRecordController>();
    ASSERT_NE(records, nullptr);
    const int ms = records->RunMilliseconds();
    EXPECT_GT(ms, 20000);
    EXPECT_LT(ms, 60000);
    EXPECT_EQ(LevelRecords::BestTime("level_1"), ms);
    EXPECT_GE(LevelRecords::BestDistance("level_1"), 318);
    // Paid and saved together with the records.
    EXPECT_NE(ReadFile("/sg.dat").find("\"BestTimelevel_1\":" + std::to_string(ms)), std::string::npos);
    engine::GameObject* stamp = world().FindObject("NewBest");
    EXPECT_EQ(stamp, nullptr) << "the first record is no new best";
    auto* best = world().FindObject("Best");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->GetComponent<engine::Text>()->text, LevelRecords::BestLine("level_1"));
    EXPECT_NE(LevelRecords::BestLine("level_1").find(LevelRecords::TimeText(ms)), std::string::npos);

    // An earlier, slower record: this run beats it. The same drive from a fresh start takes the same
    // time (within one world, the debris and the physics of the first run would leave their mark).
    Restart();
    ProgressManager::Instance()->SetInt("BestTimelevel_1", ms + 5000);
    window = play();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(LevelRecords::BestTime("level_1"), ms) << "the same drive takes the same time";
    ASSERT_NE(world().FindObject("NewBest"), nullptr) << "the stamp shows";
}

}  // namespace
