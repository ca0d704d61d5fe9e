// The progress manager: start-up with every combination of save files, the save points, purchases,
// the story, the flag maps and what a failed save leaves behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "data_legacy_stream.h"
#include "data_test_support.h"
#include "engine/core/log.h"
#include "game/data/progress_json.h"
#include "game/popups/ui_popup_manager.h"

using engine::LogCapture;
using engine::LogLevel;
using namespace data_test;

namespace {

// Compared as exact text, so the order of the keys and the lack of spaces matter too. A new record
// has a null level and empty containers, not missing keys.
constexpr const char* kEmptyRecord =
    R"({"CurrencyBalances":[],"CarConfigs":[],"CurrentLevel":null,"IntPrefs":{},"StringPrefs":{}})";

// Keeps the order of the lines and drops their levels. Tests that compare the whole list therefore
// also fail on a line too many, which Contains would not notice.
std::vector<std::string> Texts(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines()) out.push_back(line.text);
    return out;
}

class ProgressManagerTest : public DataTest {
protected:
    // The first call in a test brings the manager up and reads the files found at that moment, so
    // files and log captures have to be in place before it. Later calls return the same manager.
    ProgressManager& Start() { return *ProgressManager::Instance(); }
    // Looks at the file and not at the manager's memory, which is how the tests tell a change that
    // was saved from one that is still waiting. If no record can be read, the failure is noted and
    // an empty record returned, so a following at() throws instead of reading past the end.
    Progress Saved() const {
        auto p = ProgressJson::Read(ReadFile("/sg.dat"));
        EXPECT_TRUE(p.has_value());
        return p.value_or(Progress{});
    }
};

TEST_F(ProgressManagerTest, FirstStartWithNoFilesWritesAnEmptyRecord) {
    LogCapture log;
    ProgressManager& pm = Start();
    pm.FlushSaves();  // the file is written on the writer's thread; its line comes when it is done
    EXPECT_EQ(Texts(log), (std::vector<std::string>{
                              "Save file wasn't found!",
                              "Previous save files were not found! New save file will be created...",
                              "Game progress saved!"}));
    EXPECT_EQ(ReadFile("/sg.dat"), kEmptyRecord);
    EXPECT_EQ(pm.gameObject().name(), "ProgressManager");
    EXPECT_TRUE(pm.gameObject().scene()->keepsObjects) << "kept across scene changes";
    EXPECT_EQ(ProgressManager::Instance(), &pm);
    // The new text goes through a temporary file, and a finished save must not leave it behind.
    EXPECT_FALSE(Exists("/sg.dat.tmp"));
}

TEST_F(ProgressManagerTest, SavedRecordIsLoadedAndNotRewritten) {
    Progress p;
    p.CurrentLevel = "level_2";
    p.IntPrefs["Gameover"] = 1;
    const std::string text = ProgressJson::Write(p);
    WriteFile("/sg.dat", text);
    LogCapture log;
    ProgressManager& pm = Start();
    // The list has a single line, so a "Game progress saved!" after loading would fail the test as
    // well.
    EXPECT_EQ(Texts(log), std::vector<std::string>{"Savegame was successfully loaded from json!"});
    EXPECT_EQ(pm.CurrentProgress(), p);
    EXPECT_EQ(ReadFile("/sg.dat"), text);
}

TEST_F(ProgressManagerTest, NullDocumentGivesANewRecord) {
    // This is valid JSON that holds no record, a case apart from broken text: it gives a warning,
    // a new save and no copy set aside.
    WriteFile("/sg.dat", "null");
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Save loaded from json, but progress is null. Creating new save game..."));
    EXPECT_EQ(ReadFile("/sg.dat"), kEmptyRecord);
    EXPECT_FALSE(Exists("/sg.dat.broken")) << "nothing worth keeping";
}

TEST_F(ProgressManagerTest, BrokenJsonIsKeptAsideAndTheLegacyFileIsNotRead) {
    // A perfectly good old save lies beside the broken one, to show that it is no fallback: once
    // sg.dat exists, its level_7 must not turn up in the new record.
    Progress legacy;
    legacy.CurrentLevel = "level_7";
    WriteFile("/save.dat", LegacySaveStream::Write(legacy));
    // The text stops in the middle of a number, as a write that was cut short would leave it. The
    // copy set aside must hold the same bytes.
    WriteFile("/sg.dat", R"({"CurrencyBalances":[{"Id":"Credit","Balance":9)");
    LogCapture log;
    ProgressManager& pm = Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not valid JSON"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed for load file from json! Creating new save game..."));
    EXPECT_TRUE(log.Contains("sg.dat.broken"));
    EXPECT_FALSE(log.Contains("Try to load from binary save!"));
    EXPECT_FALSE(pm.CurrentProgress().CurrentLevel.has_value());
    EXPECT_EQ(ReadFile("/sg.dat"), kEmptyRecord);
    EXPECT_EQ(ReadFile("/sg.dat.broken"), R"({"CurrencyBalances":[{"Id":"Credit","Balance":9)");
    EXPECT_TRUE(Exists("/save.dat"));

    // A later broken file is kept beside the one kept before, never over it.
    WriteFile("/sg.dat", "[1]");
    // "[1]" parses as JSON but is not an object, so a wrong shape is treated as broken just like
    // bad syntax. The first copy keeps its name and the second gets the suffix .2.
    Restart();
    Start();
    EXPECT_EQ(ReadFile("/sg.dat.broken"), R"({"CurrencyBalances":[{"Id":"Credit","Balance":9)");
    EXPECT_EQ(ReadFile("/sg.dat.broken.2"), "[1]");
}

TEST_F(ProgressManagerTest, LegacyOnlyStartConvertsAndTheNextStartReadsJson) {
    Progress legacy;
    CurrencyBalance credit("Credit");
    credit.Balance = 640;
    legacy.CurrencyBalances.push_back(credit);
    legacy.CurrentLevel = "level_3";
    legacy.StringPrefs["GameplayContextCarId"] = "scout";
    // Kept to the end of the test, to show that neither the conversion nor the second start
    // touches the old file.
    const std::string bytes = LegacySaveStream::Write(legacy);
    WriteFile("/save.dat", bytes);
    {
        LogCapture log;
        ProgressManager& pm = Start();
        // The conversion saves at once, but the last log line comes from the writer's thread, so
        // the list is complete only after the flush.
        pm.FlushSaves();
        EXPECT_EQ(Texts(log), (std::vector<std::string>{
                                  "Save file wasn't found!", "Try to load from binary save!",
                                  "Save file was loaded successfully with BF!",
                                  "Converting binary save to new save system...", "Game progress saved!"}));
        EXPECT_EQ(pm.GetCurrencyBalance("Credit"), 640);
        EXPECT_EQ(Saved(), legacy);
    }
    // The second start finds the sg.dat written by the conversion. From then on the old file is
    // not consulted, hence no log line that mentions "binary".
    Restart();
    LogCapture log;
    ProgressManager& pm = Start();
    EXPECT_TRUE(log.Contains("Savegame was successfully loaded from json!"));
    EXPECT_FALSE(log.Contains("binary"));
    EXPECT_EQ(pm.GetString("GameplayContextCarId", ""), "scout");
    EXPECT_EQ(ReadFile("/save.dat"), bytes) << "never written or deleted";
}

TEST_F(ProgressManagerTest, UnreadableLegacyFileGivesANewRecord) {
    // The length is given because the bytes contain zeros: built from a plain C string, the text
    // would end before its first byte.
    WriteFile("/save.dat", std::string("\0\1\0\0\0\xff\xff", 7));
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Error reading binary save file!"));
    EXPECT_TRUE(log.Contains("Failed to load from binary file! New save file will be created..."));
    EXPECT_EQ(ReadFile("/sg.dat"), kEmptyRecord);

    // A readable stream of another type is a read error too.
    std::filesystem::remove(PathOf("/sg.dat"));
    // The first start left a valid sg.dat, and with it in place save.dat would not be read at all,
    // so it had to go before this second case. The stream written here is complete, but its root
    // is a string.
    NrbfStreamWriter w;
    w.Header(1).StringRecord(1, "not a save").End();
    WriteFile("/save.dat", w.str());
    Restart();
    LogCapture again;
    Start();
    EXPECT_TRUE(again.Contains(LogLevel::Warning, "not a progress record"));
}

TEST_F(ProgressManagerTest, SavePoints) {
    // Walks through the calls that write the file and those that only change memory. GiveCurrency,
    // a pause, quitting and Sync save; SetInt, SetString, TakeCurrency, resuming and ResetProgress
    // do not. A save writes the whole record, so the waiting flag goes out along with the
    // currency.
    ProgressManager& pm = Start();
    pm.SetInt("TutorialFirstStart", 1);
    EXPECT_TRUE(Saved().IntPrefs.empty()) << "a map key alone waits for a save point";

    pm.GiveCurrency("Credit", 25);
    EXPECT_EQ(Saved().IntPrefs.at("TutorialFirstStart"), 1);
    EXPECT_EQ(Saved().CurrencyBalances.at(0).Balance, 25);

    pm.TakeCurrency(CurrencyInfo("Credit"), 5);
    EXPECT_EQ(Saved().CurrencyBalances.at(0).Balance, 25) << "a take does not save";
    // Resuming is sent before the pause on purpose: the 20 left after the take is still unsaved
    // here, so a save on resume would show up as 20 instead of 25.
    world().SendApplicationPause(false);
    EXPECT_EQ(Saved().CurrencyBalances.at(0).Balance, 25) << "resuming does not save";
    world().SendApplicationPause(true);
    EXPECT_EQ(Saved().CurrencyBalances.at(0).Balance, 20);

    pm.SetString("k", "v");
    world().SendApplicationQuit();
    EXPECT_EQ(Saved().StringPrefs.at("k"), "v");

    // The reset clears memory at once while the file keeps the old data, so a process that ends
    // before the next save point would load the old progress again.
    pm.ResetProgress();
    EXPECT_EQ(pm.GetCurrencyBalance("Credit"), 0);
    EXPECT_EQ(Saved().StringPrefs.at("k"), "v") << "a reset waits for a save point";
    pm.Sync();
    EXPECT_EQ(Saved().StringPrefs.size(), 0u);
}

TEST_F(ProgressManagerTest, CurrencyEventsCarryTheNewBalance) {
    ProgressManager& pm = Start();
    std::vector<std::pair<std::string, std::int64_t>> seen;
    pm.OnCurrencyBalanceChanged.Subscribe(
        [&](const std::string& id, std::int64_t b) { seen.emplace_back(id, b); });
    pm.GiveCurrency(CurrencyInfo("Credit"), 300);
    // TakeCurrency doesn't check the balance: 300 less 450 gives -150, and the event reports that
    // value as it is. Refusing a price that is too high is left to BuyUpgrade.
    pm.TakeCurrency(CurrencyInfo("Credit"), 450);
    pm.GiveCurrency("Gem", 2);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::int64_t>>{
                        {"Credit", 300}, {"Credit", -150}, {"Gem", 2}}));
    EXPECT_EQ(pm.GetCurrencyBalance(CurrencyInfo("Credit")), -150);
}

TEST_F(ProgressManagerTest, FailedSaveKeepsTheOldFileAndTheRecord) {
    ProgressManager& pm = Start();
    pm.GiveCurrency("Credit", 10);
    const std::string before = ReadFile("/sg.dat");
    // A directory under the temporary file's name makes opening it for writing fail, whatever
    // rights the test runs with.
    std::filesystem::create_directory(PathOf("/sg.dat.tmp"));  // the temporary file cannot be made
    LogCapture log;
    pm.GiveCurrency("Credit", 5);
    // The outcome of the save is known only once the writer is done, so the log is checked after
    // the flush.
    pm.FlushSaves();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Game progress was not saved"));
    EXPECT_FALSE(log.Contains("Game progress saved!"));
    EXPECT_EQ(ReadFile("/sg.dat"), before);
    EXPECT_EQ(pm.GetCurrencyBalance("Credit"), 15);

    std::filesystem::remove(PathOf("/sg.dat.tmp"));
    // Nothing was rolled back in memory, so the next save carries the 5 credits whose own save
    // failed: 10 and 5 make 15.
    pm.Sync();
    EXPECT_EQ(Saved().CurrencyBalances.at(0).Balance, 15);
}

// ------------------------------------------------------------------------------------------ purchases

class SpyPopups : public UIPopupManager {
public:
    std::vector<std::int64_t> warnings;
    // Stores the missing amount instead of showing anything, so a test can check both the number
    // and that the warning came just once.
    void ShowMoneyWarningPopup(std::int64_t delta) override { warnings.push_back(delta); }
};

class Purchases : public ProgressManagerTest {
protected:
    // The levels and the rover catalog are set before the manager starts, because loading a record
    // already consults the catalog. Rover "a" has three steps for each part, numbered from 0 and
    // priced 0, 100 and 250. The subscriptions come last and record what each test causes.
    void SetUp() override {
        ProgressManagerTest::SetUp();
        LevelSettings::Use(Levels({{"l1", "a"}, {"l2", "a"}}));
        RoverSettings::Use(Rovers({Rover("a", {0, 100, 250})}));
        popups = engine::GameObject::Create("Popups")->AddComponent<SpyPopups>();
        pm = &Start();
        pm->OnCurrencyBalanceChanged.Subscribe(
            [this](const std::string&, std::int64_t b) { balances.push_back(b); });
        pm->OnUpgradePurchased.Subscribe(
            [this](const std::string& r, const std::string& u) { purchases.push_back(r + "/" + u); });
    }
    // Adds to the balance rather than setting it, so the name holds for one call on a new record.
    // Giving credits also saves and raises an event; the event is cleared here so that tests see
    // only their own.
    void Balance(int credits) {
        pm->GiveCurrency("Credit", credits);
        balances.clear();
    }
    SpyPopups* popups = nullptr;
    ProgressManager* pm = nullptr;
    std::vector<std::int64_t> balances;
    std::vector<std::string> purchases;
};

TEST_F(Purchases, TooFewCreditsShowTheMissingAmount) {
    // The price is 100, so the popup gets the missing 10 and not the full price. Balance,
    // ownership and events must all stay as they were.
    Balance(90);
    EXPECT_FALSE(pm->BuyUpgrade("a", "engine_1"));
    EXPECT_EQ(popups->warnings, std::vector<std::int64_t>{10});
    EXPECT_EQ(pm->GetCurrencyBalance("Credit"), 90);
    EXPECT_FALSE(pm->IsUpgradePurchased("a", "engine_1"));
    EXPECT_TRUE(balances.empty());
    EXPECT_TRUE(purchases.empty());
}

TEST_F(Purchases, EnoughCreditsBuyTheStep) {
    // Exactly the price is enough, down to a balance of 0.
    Balance(100);
    EXPECT_TRUE(pm->BuyUpgrade("a", "engine_1"));
    EXPECT_EQ(pm->GetCurrencyBalance("Credit"), 0);
    EXPECT_EQ(balances, std::vector<std::int64_t>{0});
    EXPECT_EQ(purchases, std::vector<std::string>{"a/engine_1"});
    EXPECT_TRUE(pm->IsUpgradePurchased("a", "engine_1"));
    EXPECT_FALSE(pm->IsUpgradePurchased("a", "engine_2")) << "buying never opens another step";
    EXPECT_TRUE(popups->warnings.empty());
    // The file still has the 100 that Balance saved, while memory is already at 0. Until Sync,
    // both the payment and the opened step exist only in memory, so they are lost or kept
    // together.
    EXPECT_EQ(Saved().CurrencyBalances.at(0).Balance, 100) << "the purchase waits for the next save point";
    pm->Sync();
    EXPECT_EQ(Saved().CarConfigs.at(0).EngineConfigs.at(1).State, UpgradeState::Opened);
}

TEST_F(Purchases, BuyingAnOwnedStepTakesThePriceAgain) {
    // The 250 for engine_2 leaves 50 and the free engine_0 changes nothing. The second try at
    // engine_2 fails for lack of money, not because the step is owned: 250 less 50 gives the 200
    // in the warning.
    Balance(300);
    EXPECT_TRUE(pm->BuyUpgrade("a", "engine_2"));  // out of order: nothing checks the ladder
    EXPECT_TRUE(pm->BuyUpgrade("a", "engine_0"));  // free base part
    EXPECT_EQ(pm->GetCurrencyBalance("Credit"), 50);
    EXPECT_FALSE(pm->BuyUpgrade("a", "engine_2"));
    EXPECT_EQ(popups->warnings, std::vector<std::int64_t>{200});
}

TEST_F(Purchases, AStepThatCannotBeRecordedTakesNothing) {
    Balance(1000);
    LogCapture log;
    // With 1000 credits money can't be the reason for the refusal. The rover and the step are
    // looked up before anything is taken, so no balance event is raised.
    EXPECT_FALSE(pm->BuyUpgrade("a", "engine_9"));
    EXPECT_FALSE(pm->BuyUpgrade("nobody", "engine_1"));
    EXPECT_EQ(pm->GetCurrencyBalance("Credit"), 1000);
    EXPECT_TRUE(balances.empty());
    EXPECT_EQ(log.Count("cannot be bought"), 2);
}

TEST_F(Purchases, WithoutAPopupManagerTheWarningIsLogged) {
    // The popups pointer must not be used from here on, since its object is being destroyed. No
    // credits were given, so engine_1 at 100 is refused and a warning is due.
    engine::GameObject::Destroy(&popups->gameObject());
    world().Step(0.02f);
    LogCapture log;
    EXPECT_FALSE(pm->BuyUpgrade("a", "engine_1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No popup manager object in scene!"));
}

TEST_F(Purchases, OwnershipQueriesAddTheRoverAndReadInstalledAsOwned) {
    EXPECT_TRUE(pm->CurrentProgress().CarConfigs.empty());
    // Asking is not a pure read: the first question about a rover adds its record to the progress,
    // and the next save writes it. A step with price 0 counts as owned from the start.
    EXPECT_TRUE(pm->IsUpgradePurchased("a", "engine_0"));  // price 0
    pm->Sync();
    ASSERT_EQ(Saved().CarConfigs.size(), 1u) << "the query added the rover's record to the save";

    Progress p = pm->CurrentProgress();
    // Index 2 is gun_2, which costs 250 and was not bought, so the Installed state alone must make
    // it count as owned.
    p.CarConfigs[0].GunsConfigs[2].State = UpgradeState::Installed;
    WriteFile("/sg.dat", ProgressJson::Write(p));
    Restart();
    // pm was taken before the restart, so the manager that loaded the edited file is fetched anew.
    EXPECT_TRUE(ProgressManager::Instance()->IsUpgradePurchased("a", "gun_2"));
}

TEST_F(Purchases, OldRecordsGainTheStepsTheCatalogAddedAtLoad) {
    Progress p;
    RoverConfig old;
    old.Id = "a";
    // This record knows two engine steps and no batteries, while the catalog has three steps for
    // each part. Loading must add the rest without closing what was already open.
    old.EngineConfigs = {{"engine_0", UpgradeState::Opened}, {"engine_1", UpgradeState::Opened}};
    p.CarConfigs.push_back(old);
    WriteFile("/sg.dat", ProgressJson::Write(p));
    Restart();
    ProgressManager& fresh = *ProgressManager::Instance();
    EXPECT_TRUE(fresh.IsUpgradePurchased("a", "engine_1"));
    // Exactly the price of engine_2. Had the load not added that step, the purchase would be
    // refused like any step that can't be recorded.
    fresh.GiveCurrency("Credit", 250);
    EXPECT_TRUE(fresh.BuyUpgrade("a", "engine_2"));
    EXPECT_TRUE(fresh.IsUpgradePurchased("a", "engine_2"));
    EXPECT_EQ(fresh.CurrentProgress().CarConfigs[0].BatteryConfigs.size(), 3u);
}

// -------------------------------------------------------------------------------------- story and maps

TEST_F(Purchases, OpeningTheNextLevel) {
    // The new record stands at l1, the first of the fixture's two levels, so one call completes it
    // and moves on to l2. The id goes both to the event and to the NewOpenedLevel string.
    std::vector<std::string> opened;
    pm->OnLevelOpened.Subscribe([&](const std::string& id) { opened.push_back(id); });
    EXPECT_TRUE(pm->OpenNextLevel());
    EXPECT_EQ(opened, std::vector<std::string>{"l2"});
    EXPECT_EQ(pm->GetString("NewOpenedLevel", ""), "l2");
    EXPECT_EQ(pm->GetLevelState("l1"), LevelState::Completed);
    EXPECT_EQ(pm->GetCurrentLevel()->Id, "l2");

    // The stored value is already "l2", so a faulty second write could go unseen. The marker makes
    // any write visible, and the failed call must leave it alone.
    pm->SetString("NewOpenedLevel", "marker");
    EXPECT_FALSE(pm->OpenNextLevel()) << "l2 is the last level";
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(pm->GetString("NewOpenedLevel", ""), "marker");
}

TEST_F(ProgressManagerTest, FlagMaps) {
    ProgressManager& pm = Start();
    // The caller's default comes back without being stored, unlike the ownership queries, which do
    // add to the record.
    EXPECT_EQ(pm.GetInt("absent", 42), 42);
    EXPECT_EQ(pm.GetString("absent", "dflt"), "dflt");
    EXPECT_TRUE(pm.CurrentProgress().IntPrefs.empty()) << "reading a default adds nothing";

    // Numbers and strings live in separate maps, so one key can have a value in each. Setting it
    // again replaces the 3 with 4, and DeleteKey removes it from both maps while leaving other
    // keys.
    pm.SetInt("both", 3);
    pm.SetInt("both", 4);
    pm.SetString("both", "x");
    pm.SetInt("other", 1);
    EXPECT_EQ(pm.GetInt("both", 0), 4);
    pm.DeleteKey("both");
    EXPECT_EQ(pm.GetInt("both", -1), -1);
    EXPECT_EQ(pm.GetString("both", "gone"), "gone");
    EXPECT_EQ(pm.GetInt("other", 0), 1);
    // Deleting an unknown key is no error.
    pm.DeleteKey("never set");
}

}  // namespace
