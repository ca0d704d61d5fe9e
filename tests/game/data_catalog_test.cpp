// The content catalogs as shipped, the questions asked of a rover entry, and the gameplay context that
// carries the menus' selections into a level.
#include <gtest/gtest.h>

#include <set>

#include "data_test_support.h"
#include "engine/l10n/localization.h"
#include "game/data/progress_json.h"
#include "game/data/upgrade_settings.h"
#include "game/shell/string_extensions.h"

using namespace data_test;

namespace {

// Loads a language for one test and then leaves the table as it found it (nothing loaded).
struct LanguageForTest {
    explicit LanguageForTest(const char* code) { engine::Localization::Load(code); }
    ~LanguageForTest() { engine::Localization::UseFolder("localization"); }
};

// ------------------------------------------------------------------------------------ shipped catalogs

TEST(ShippedCatalogs, LevelsFormAStoryOfThreeWorlds) {
    // The size is asserted, not just expected, since the checks below index the list and read its
    // last entry.
    const LevelSettings* levels = LevelSettings::Instance();
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->LevelsInfo.size(), 8u);
    std::vector<std::string> scenes;
    for (size_t i = 0; i < levels->LevelsInfo.size(); ++i) {
        const LevelInfo& level = levels->LevelsInfo[i];
        // Ids count from one and follow catalog order: index 0 must be level_1 and index 7
        // level_8, so reordering the entries fails here.
        EXPECT_EQ(level.Id, "level_" + std::to_string(i + 1));
        EXPECT_FALSE(level.LocalizationKey.empty());
        EXPECT_FALSE(level.SurfaceLocalizationKey.empty());
        EXPECT_GT(level.CompleteCreditsReward, 0);
        EXPECT_LT(level.Gravity, 0.0f);
        ASSERT_NE(RoverSettings::Instance()->GetRoverInfoById(level.RoverId), nullptr) << level.Id;
        scenes.push_back(level.SceneName);
    }
    // Every level is a course of its own; each world opens with its own scene.
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"Level_Desert", "Level_Dunes", "Level_Canyon", "Level_Ice",
                                        "Level_Glacier", "Level_Aurora", "Level_Factory", "Level_Core"}));
    // The closing dialog shares the last level's follow-up mark, so that level has no follow-up of its own.
    EXPECT_EQ(levels->LevelsInfo.back().DialogPostLocalizationKey, "");
    // Addresses are compared, so the lookup has to hand out the catalog's own entry and not a
    // copy. Ids are case-sensitive: "Level_3" finds nothing.
    EXPECT_EQ(levels->GetLevelInfoById("level_3"), &levels->LevelsInfo[2]);
    EXPECT_EQ(levels->GetLevelInfoById("Level_3"), nullptr);
}

TEST(ShippedCatalogs, EveryRoverHasNineLaddersBoughtWithCredits) {
    const RoverSettings* rovers = RoverSettings::Instance();
    ASSERT_NE(rovers, nullptr);
    ASSERT_EQ(rovers->RoverInfos.size(), 3u);
    for (const RoverInfo& rover : rovers->RoverInfos) {
        SCOPED_TRACE(rover.Id);
        ASSERT_NE(rover.Currency, nullptr);
        EXPECT_EQ(rover.Currency->Id(), "Credit");
        EXPECT_FALSE(rover.NameLocalizationKey.empty());
        // One set serves all nine ladders of a rover, so a step id may not repeat even in another
        // category. GetUpgradeById and BuyUpgrade are given a step id without its category and
        // depend on this.
        std::set<std::string> ids;
        // The categories are the enum values 1 to 9; a new one needs this bound, the size check on
        // the category titles and the out-of-range check with 10 changed together.
        for (int t = 1; t <= 9; ++t) {
            const auto* ladder = rover.GetUpgradeForType(static_cast<UpgradeType>(t));
            ASSERT_NE(ladder, nullptr);
            EXPECT_GE(ladder->size(), 3u);
            EXPECT_LE(ladder->size(), 4u) << "the localization names four steps per category";
            EXPECT_LE(ladder->front().Price, 0) << "the base part is owned from the start";
            // Prices must rise strictly: 0, 100, 250 passes, while 0, 100, 100 fails at k = 2.
            for (size_t k = 1; k < ladder->size(); ++k) EXPECT_GT((*ladder)[k].Price, (*ladder)[k - 1].Price);
            for (const UpgradeInfo& step : *ladder) EXPECT_TRUE(ids.insert(step.Id).second) << step.Id;
        }
    }
    EXPECT_EQ(RoverSettings::Instance()->GetRoverInfoById("nobody"), nullptr);
}

TEST(ShippedCatalogs, EveryCategoryHasATitleAndADescription) {
    const UpgradeSettings* settings = UpgradeSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // A set counts distinct categories, so an entry listed twice cannot make up for one left out.
    std::set<UpgradeType> types;
    for (const UpgradeTypeInfo& info : settings->UpgradeTypeInfos) {
        EXPECT_FALSE(info.TitleKey.empty());
        EXPECT_FALSE(info.DescKey.empty());
        types.insert(info.UpgradeType);
    }
    EXPECT_EQ(types.size(), 9u);
    EXPECT_EQ(types.count(UpgradeType::None), 0u);
    EXPECT_EQ(settings->GetUpgradeTitle(UpgradeType::None), "");
}

TEST(ShippedCatalogs, EveryKeyHasAText) {
    // The language has to be loaded before the first Localize call and stays loaded until the test
    // ends.
    LanguageForTest english("en");
    std::vector<std::string> keys;
    for (const LevelInfo& level : LevelSettings::Instance()->LevelsInfo) {
        // The loop walks pointers to the level's own fields, so the strings are not copied into
        // the list.
        for (const std::string* key :
             {&level.LocalizationKey, &level.DialogPrevLocalizationKey, &level.DialogGarageLocalizationKey,
              &level.DialogPostLocalizationKey, &level.SurfaceLocalizationKey}) {
            // A level may leave a key empty, as the last one does for its follow-up dialog, so
            // only filled keys are looked up. Rover names and category texts get no such filter:
            // they are required.
            if (!key->empty()) keys.push_back(*key);
        }
    }
    for (const RoverInfo& rover : RoverSettings::Instance()->RoverInfos)
        keys.push_back(rover.NameLocalizationKey);
    for (const UpgradeTypeInfo& info : UpgradeSettings::Instance()->UpgradeTypeInfos) {
        keys.push_back(info.TitleKey);
        keys.push_back(info.DescKey);
    }
    for (const std::string& key : keys) EXPECT_NE(StringExtensions::Localize(key), "") << key;
    EXPECT_EQ(UpgradeSettings::Instance()->GetUpgradeTitle(UpgradeType::Turbo), "Turbo");
}

TEST(LevelTexts, SurfaceTextStaysInTheLanguageOfInit) {
    LanguageForTest language("en");
    // This is a copy, so Init changes the test's own level and leaves the shared catalog entry
    // alone.
    LevelInfo level = LevelSettings::Instance()->LevelsInfo.at(2);
    level.Init();
    const std::string english = level.GetLocalizedSurfaceText();
    EXPECT_EQ(english, "Rock");
    // Asserted because the next check proves something only if the language really changed; after
    // a failed load the text would stay English anyway.
    ASSERT_TRUE(engine::Localization::Load("de"));
    EXPECT_EQ(level.GetLocalizedSurfaceText(), english);
    EXPECT_EQ(level.GetLocalizedGarageDialogText(), "") << "an empty key is no dialog";
}

// ---------------------------------------------------------------------------------- rover questions

class RoverQuestions : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        LevelSettings::Use(Levels({{"l1", "r"}}));
        // Three prices give every ladder the steps _0, _1 and _2, such as gun_0 for 0, gun_1 for
        // 100 and gun_2 for 250. The free _0 step is owned from the start.
        RoverSettings::Use(Rovers({Rover("r", {0, 100, 250})}));
        rover = RoverSettings::Instance()->GetRoverInfoById("r");
    }
    // Buys a step through the progress manager, as the game would. Earlier steps of the ladder
    // need not be owned. Each call first adds 1000 credits, more than the dearest step at 250, so
    // repeated calls cannot run short.
    void Own(const std::string& upgradeId) {
        ProgressManager* pm = ProgressManager::Instance();
        pm->GiveCurrency("Credit", 1000);
        ASSERT_TRUE(pm->BuyUpgrade("r", upgradeId));
    }
    const RoverInfo* rover = nullptr;
};

TEST_F(RoverQuestions, LaddersByCategoryAndByComponentClass) {
    EXPECT_EQ(rover->GetUpgradeForType(UpgradeType::None), nullptr);
    // Ten is one past the last category, so the lookup must answer null for values outside the
    // enum too.
    EXPECT_EQ(rover->GetUpgradeForType(static_cast<UpgradeType>(10)), nullptr);
    EXPECT_EQ(rover->GetUpgradeForType(UpgradeType::Male), &rover->MaleUpgradesInfo);
    EXPECT_EQ(rover->GetUpgradeForType<EngineUpgradeController>(), &rover->EngineUpgradesInfo);
    EXPECT_EQ(rover->GetUpgradeForType<WheelUpgradeController>(), &rover->WheelsUpgradesInfo);
    EXPECT_EQ(rover->GetUpgradeForType<StabilizerUpgradeController>(), &rover->StabilizerUpgradesInfo);
    EXPECT_EQ(rover->GetUpgradeForType<RoverController>(), nullptr);

    std::vector<std::string> order;
    // Keeping only the _0 steps cuts the 27 entries to one per ladder, which leaves the order of
    // the ladders themselves.
    for (const UpgradeInfo* step : rover->AllUpgrades()) {
        if (step->Id.ends_with("_0")) order.push_back(step->Id);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"engine_0", "transmission_0", "suspension_0", "wheels_0",
                                               "gun_0", "battery_0", "male_0", "turbo_0", "stabilizer_0"}));
    EXPECT_EQ(rover->GetUpgradeById("battery_2"), &rover->BatteryUpgradesInfo[2]);
    EXPECT_EQ(rover->GetUpgradeById("battery_3"), nullptr);
}

TEST_F(RoverQuestions, InstalledStepIsTheLastOwnedOne) {
    EXPECT_EQ(rover->GetInstalledUpgradeForType(UpgradeType::Gun)->Id, "gun_0");
    Own("gun_2");  // gun_1 is still not owned
    EXPECT_EQ(rover->GetInstalledUpgradeForType(UpgradeType::Gun)->Id, "gun_2");
    EXPECT_EQ(rover->GetInstalledUpgradeForType(UpgradeType::None), nullptr);

    // Both steps now cost something, so none comes for free. The old record still owns gun_0 and
    // gun_2, hence the reset after the catalog is swapped, and the rover is looked up again
    // because the member pointer belongs to the previous catalog.
    RoverSettings::Use(Rovers({Rover("r", {100, 200})}));
    ProgressManager::Instance()->ResetProgress();
    EXPECT_EQ(RoverSettings::Instance()->GetRoverInfoById("r")->GetInstalledUpgradeForType(UpgradeType::Gun),
              nullptr)
        << "no step owned (the record of a catalog without free steps)";
}

TEST_F(RoverQuestions, TurboNeedsTheSecondStep) {
    // The free turbo_0 is owned yet does not count as having turbo; the first paid step does.
    EXPECT_TRUE(ProgressManager::Instance()->IsUpgradePurchased("r", "turbo_0"));
    EXPECT_FALSE(rover->IsRoverWithTurbo());
    Own("turbo_1");
    EXPECT_TRUE(rover->IsRoverWithTurbo());
}

TEST_F(RoverQuestions, FullyUpgradedNeedsTheLastStepOfEveryLadder) {
    const char* categories[] = {"engine",  "transmission", "suspension", "wheels",    "gun",
                                "battery", "male",         "turbo",      "stabilizer"};
    // Only the last steps are bought and every _1 stays unowned, so the answer must rest on the
    // last step alone.
    for (const char* c : categories) Own(std::string(c) + "_2");
    EXPECT_TRUE(rover->IsRoverFullyUpgraded());

    // Any one ladder short of its last step is enough to fail.
    for (const char* missing : categories) {
        SCOPED_TRACE(missing);
        Progress p;
        RoverConfig config(*rover);
        // All 27 steps are opened and then one is closed again. For "gun" that leaves gun_0 and
        // gun_1 open and gun_2 closed, with the other eight ladders complete.
        for (UpgradeConfig* u : config.AllUpgrades()) u->State = UpgradeState::Opened;
        config.GetUpgradeConfig(std::string(missing) + "_2")->State = UpgradeState::Closed;
        // push_back stores a copy, so the states have to be set before this line.
        p.CarConfigs.push_back(config);
        // The record goes to the save file first and the restart follows, so that the progress is
        // read from it.
        WriteFile("/sg.dat", ProgressJson::Write(p));
        Restart();
        EXPECT_FALSE(rover->IsRoverFullyUpgraded());
    }
}

// ---------------------------------------------------------------------------------- gameplay context

class GameplayContextTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // With two entries in each catalog the tests can select the second one, which a fallback
        // to the first entry would not match.
        LevelSettings::Use(Levels({{"l1", "r"}, {"l2", "s"}}));
        RoverSettings::Use(Rovers({Rover("r"), Rover("s")}));
    }
};

TEST_F(GameplayContextTest, NothingSavedMeansNoSelections) {
    GameplayContext* context = GameplayContext::Instance();
    EXPECT_TRUE(GameplayContext::IsInitialized());
    EXPECT_EQ(context->SelectedRover(), nullptr);
    EXPECT_EQ(context->SelectedLevel(), nullptr);
    EXPECT_EQ(GameplayContext::Instance(), context);
}

TEST_F(GameplayContextTest, SelectionsAreRememberedInTheSave) {
    GameplayContext* context = GameplayContext::Instance();
    context->SetSelectedRover(RoverSettings::Instance()->GetRoverInfoById("s"));
    context->SetSelectedLevel(LevelSettings::Instance()->GetLevelInfoById("l2"));
    // The selections must be in the save before the restart, which keeps only what was written.
    ProgressManager::Instance()->Sync();
    EXPECT_EQ(ProgressManager::Instance()->GetString("GameplayContextCarId", ""), "s");

    Restart();
    // The context is fetched anew after the restart; the earlier pointer belongs to the run before
    // it.
    GameplayContext* again = GameplayContext::Instance();
    ASSERT_NE(again->SelectedRover(), nullptr);
    EXPECT_EQ(again->SelectedRover()->Id, "s");
    EXPECT_EQ(again->SelectedLevel()->Id, "l2");
}

TEST_F(GameplayContextTest, InitWritesBothIds) {
    GameplayContext::Init(RoverSettings::Instance()->GetRoverInfoById("r"),
                          LevelSettings::Instance()->GetLevelInfoById("l1"));
    EXPECT_EQ(GameplayContext::Instance()->SelectedLevel()->Id, "l1");
    ProgressManager* pm = ProgressManager::Instance();
    EXPECT_EQ(pm->GetString("GameplayContextCarId", ""), "r");
    EXPECT_EQ(pm->GetString("GameplayContextLevelId", ""), "l1");
}

TEST_F(GameplayContextTest, ASavedIdTheCatalogLostSelectsNothing) {
    // The id is stored before this test first asks for the context, so the context meets it when
    // it looks up its saved selection. Neither rover in the catalog has that id, and the result is
    // null instead of some other rover.
    ProgressManager::Instance()->SetString("GameplayContextCarId", "retired");
    EXPECT_EQ(GameplayContext::Instance()->SelectedRover(), nullptr);
}

}  // namespace
