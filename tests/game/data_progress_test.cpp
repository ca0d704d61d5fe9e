// The progress record's rules: current level, level and rover states from catalog positions, rover
// records made from the catalog, upgrade look-ups and balances.
#include <gtest/gtest.h>

#include "data_test_support.h"
#include "game/data/progress.h"

using namespace data_test;

namespace {

class ProgressRules : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Rover "a" drives levels 1-2 and 4, "b" level 3; "c" has no level.
        LevelSettings::Use(Levels({{"l1", "a"}, {"l2", "a"}, {"l3", "b"}, {"l4", "a"}}));
        RoverSettings::Use(Rovers({Rover("a"), Rover("b", {-5, 0, 100}), Rover("c")}));
    }
    Progress p;
};

TEST_F(ProgressRules, NewRecordStandsAtTheFirstLevel) {
    EXPECT_FALSE(p.CurrentLevel.has_value());
    EXPECT_TRUE(p.HasLevelToOpen());
    EXPECT_EQ(p.GetLevelState("l1"), LevelState::Opened);
    EXPECT_EQ(p.GetLevelState("l2"), LevelState::Closed);
    EXPECT_FALSE(p.CurrentLevel.has_value()) << "a level state does not write the current level";

    ASSERT_NE(p.GetCurrentLevel(), nullptr);
    EXPECT_EQ(p.GetCurrentLevel()->Id, "l1");
    EXPECT_EQ(p.CurrentLevel, "l1");
    EXPECT_TRUE(p.HasLevelToOpen());
}

TEST_F(ProgressRules, EmptyCurrentLevelIsReplacedButAnUnknownOneIsNot) {
    p.CurrentLevel = "";
    EXPECT_EQ(p.GetCurrentLevel()->Id, "l1");
    EXPECT_EQ(p.CurrentLevel, "l1");

    p.CurrentLevel = "gone";
    EXPECT_EQ(p.GetCurrentLevel()->Id, "l1");
    EXPECT_EQ(p.CurrentLevel, "gone");
    EXPECT_EQ(p.GetLevelState("l1"), LevelState::Opened);
    EXPECT_TRUE(p.HasLevelToOpen());
    EXPECT_EQ(p.OpenNextLevel(), "l2");
}

TEST_F(ProgressRules, LevelStatesFollowTheCatalogPosition) {
    p.CurrentLevel = "l3";
    EXPECT_EQ(p.GetLevelState("l1"), LevelState::Completed);
    EXPECT_EQ(p.GetLevelState("l2"), LevelState::Completed);
    EXPECT_EQ(p.GetLevelState("l3"), LevelState::Opened);
    EXPECT_EQ(p.GetLevelState("l4"), LevelState::Closed);
    EXPECT_EQ(p.GetLevelState("L3"), LevelState::Unknown);  // ids are case-sensitive
    EXPECT_EQ(p.GetLevelState(""), LevelState::Unknown);
}

TEST_F(ProgressRules, TheLastLevelHasNothingToOpen) {
    p.CurrentLevel = "l4";
    EXPECT_FALSE(p.HasLevelToOpen());
    EXPECT_EQ(p.OpenNextLevel(), "l4");
    EXPECT_EQ(p.CurrentLevel, "l4");
}

TEST_F(ProgressRules, OpeningLevelsMovesTheStoryAndTheRovers) {
    struct Step {
        const char* current;
        RoverState a, b, c;
    };
    // "a" drives l1, l2 and l4, "b" drives l3; "c" no level. The rover of the current level is the
    // usable one on each of its levels, not only on its first.
    const Step steps[] = {
        {"l1", RoverState::Opened, RoverState::Closed, RoverState::Completed},
        {"l2", RoverState::Opened, RoverState::Closed, RoverState::Completed},
        {"l3", RoverState::Completed, RoverState::Opened, RoverState::Completed},
        {"l4", RoverState::Opened, RoverState::Completed, RoverState::Completed},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(p.GetRoverState("a"), s.a) << s.current;
        EXPECT_EQ(p.GetRoverState("b"), s.b) << s.current;
        EXPECT_EQ(p.GetRoverState("c"), s.c) << s.current;
        EXPECT_EQ(p.CurrentLevel, s.current);  // the rover state resolved (and wrote) the current level
        EXPECT_EQ(p.GetCurrentRover()->Id, p.GetCurrentLevel()->RoverId);
        if (p.HasLevelToOpen()) p.OpenNextLevel();
    }
    EXPECT_EQ(p.CurrentLevel, "l4");
}

TEST_F(ProgressRules, RoverRecordsAreMadeFromTheCatalogOnFirstUse) {
    EXPECT_TRUE(p.CarConfigs.empty());
    RoverConfig* b = p.GetCarConfig("b");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->EngineConfigs.size(), 3u);
    // Prices -5, 0, 100: the first two are owned from the start.
    EXPECT_EQ(b->EngineConfigs[0], UpgradeConfig("engine_0", UpgradeState::Opened));
    EXPECT_EQ(b->EngineConfigs[1], UpgradeConfig("engine_1", UpgradeState::Opened));
    EXPECT_EQ(b->EngineConfigs[2], UpgradeConfig("engine_2", UpgradeState::Closed));
    EXPECT_EQ(p.GetCarConfig("a")->TurboConfigs[1].State, UpgradeState::Closed);  // prices 0, 100, 250

    EXPECT_EQ(p.GetCarConfig("b"), &p.CarConfigs[0]);  // found again, not made twice
    EXPECT_EQ(p.CarConfigs.size(), 2u);
    EXPECT_EQ(p.GetCarConfig("nobody"), nullptr);
    EXPECT_EQ(p.CarConfigs.size(), 2u);
}

TEST_F(ProgressRules, AllUpgradesListsTheBatteryLast) {
    RoverConfig config(Rover("a", {0, 1}));
    std::vector<std::string> ids;
    for (const UpgradeConfig* c : config.AllUpgrades()) ids.push_back(c->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"engine_0", "engine_1", "transmission_0", "transmission_1",
                                             "suspension_0", "suspension_1", "wheels_0", "wheels_1", "gun_0",
                                             "gun_1", "male_0", "male_1", "turbo_0", "turbo_1",
                                             "stabilizer_0", "stabilizer_1", "battery_0", "battery_1"}));
}

TEST_F(ProgressRules, UpgradeLookUpTakesTheEarlierCategory) {
    RoverConfig config(Rover("a"));
    config.BatteryConfigs[0] = UpgradeConfig("shared", UpgradeState::Closed);
    config.GunsConfigs[2] = UpgradeConfig("shared", UpgradeState::Installed);
    EXPECT_EQ(config.GetUpgradeState("shared"), UpgradeState::Installed);
    EXPECT_EQ(config.GetUpgradeConfig("shared"), &config.GunsConfigs[2]);
    EXPECT_EQ(config.GetUpgradeState("missing"), UpgradeState::Closed);
    EXPECT_EQ(config.GetUpgradeConfig("missing"), nullptr);
}

TEST_F(ProgressRules, BalancesStartAtZeroAndHaveNoFloor) {
    EXPECT_EQ(p.GetCurrencyBalance("Credit"), 0);
    ASSERT_EQ(p.CurrencyBalances.size(), 1u);
    EXPECT_EQ(p.CurrencyBalances[0], CurrencyBalance("Credit"));

    p.GiveCurrency("Credit", 70);
    p.TakeCurrency("Credit", 100);
    EXPECT_EQ(p.GetCurrencyBalance("Credit"), -30);
    p.TakeCurrency("Gem", 5);  // a currency first seen by a take starts at 0 too
    EXPECT_EQ(p.GetCurrencyBalance("Gem"), -5);
    EXPECT_EQ(p.CurrencyBalances.size(), 2u);
}

TEST(RoverConfigAlignment, OldRecordsFollowTheCatalogAndKeepWhatWasBought) {
    RoverInfo now = Rover("a", {0, 100, 250});
    RoverConfig old;
    old.Id = "a";
    // An old record: step 1 bought, step 2 unknown then, and a step the catalog has since dropped.
    old.EngineConfigs = {{"engine_1", UpgradeState::Opened},
                         {"engine_0", UpgradeState::Opened},
                         {"engine_old", UpgradeState::Installed}};
    RoverConfig expectedOthers(now);

    EXPECT_TRUE(old.AlignWithCatalog(now));
    EXPECT_EQ(old.EngineConfigs, (std::vector<UpgradeConfig>{{"engine_0", UpgradeState::Opened},
                                                             {"engine_1", UpgradeState::Opened},
                                                             {"engine_2", UpgradeState::Closed},
                                                             {"engine_old", UpgradeState::Installed}}));
    EXPECT_EQ(old.BatteryConfigs,
              expectedOthers.BatteryConfigs);  // a missing list is filled by the price rule
    EXPECT_FALSE(old.AlignWithCatalog(now));
}

}  // namespace
