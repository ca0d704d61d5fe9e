// Play statistics: app starts and running time in the preference store, finished runs overall and per
// level, and which of them a new game wipes.
#include <gtest/gtest.h>

#include "data_test_support.h"
#include "engine/core/prefs.h"
#include "game/data/app_stat.h"

using engine::Prefs;
using namespace data_test;

namespace {

class AppStatTest : public DataTest {
protected:
    // One app run: the statistics object comes to life and sees its first frame.
    void RunApp(float seconds, bool quit) {
        Restart();
        engine::GameObject::Create("AppStat")->AddComponent<AppStat>();
        for (float t = 0; t < seconds; t += 0.25f) world().Step(0.25f);
        if (quit) world().SendApplicationQuit();
    }
};

TEST_F(AppStatTest, StartsAndRunningTimeAddUp) {
    RunApp(1.0f, true);
    RunApp(0.5f, false);  // stopped without a quit notice: no running time
    RunApp(2.0f, true);
    EXPECT_EQ(AppStat::SessionsCount(), 3);
    EXPECT_EQ(Prefs::GetInt("AppStatSessionsCount"), 3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AppStatPlayedTime"), 3.0f);
}

TEST_F(AppStatTest, FinishedRunsOverallAndPerLevel) {
    AppStat::CompleteGameplaySession("level_1");
    AppStat::CompleteGameplaySession("level_1");
    AppStat::CompleteGameplaySession("level_2");
    EXPECT_EQ(AppStat::CompletedGameplaySessions(), 3);
    EXPECT_EQ(AppStat::CompletedGameplaySessionsForLevel("level_1"), 2);
    EXPECT_EQ(AppStat::CompletedGameplaySessionsForLevel("level_2"), 1);
    EXPECT_EQ(AppStat::CompletedGameplaySessionsForLevel("level_3"), 0);
    EXPECT_EQ(ProgressManager::Instance()->GetInt("AppStatCompletedGameplaySessionslevel_1", 0), 2);

    ProgressManager::Instance()->ResetProgress();  // a new game
    EXPECT_EQ(AppStat::CompletedGameplaySessionsForLevel("level_1"), 0);
    EXPECT_EQ(AppStat::CompletedGameplaySessions(), 3);
}

TEST_F(AppStatTest, CountersStartFromTheirDefault) {
    AppStat::AddIntCounter("c", 2, 10);
    AppStat::AddIntCounter("c", 2, 10);
    EXPECT_EQ(AppStat::GetIntValue("c", 0), 14);
    AppStat::AddIntCounterToProgress("p", 1, 5);
    EXPECT_EQ(ProgressManager::Instance()->GetInt("p", 0), 6);
    AppStat::AddFloatCounter("f", 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(AppStat::GetFloatValue("f", 0), 1.5f);
    AppStat::SetStringValue("n", 7);
    EXPECT_EQ(Prefs::GetInt("n"), 7) << "stored as an integer";
    AppStat::SetStringValue("s", "Later");
    EXPECT_EQ(AppStat::GetStringValue("s", ""), "Later");
}

}  // namespace
