#pragma once
// The one owner of the player's Progress: loads it when created, writes the save file at the save
// points (a credit grant, the app going to the background or quitting, start-up, Sync), offers every
// operation the rest of the game uses on progress, and announces changes as events.
//
// A save serialises the record on the main thread and hands the text to a writer thread, which writes,
// flushes and renames it over the file (one write at a time, the newest record winning); how that went
// comes back to the main thread through the main-thread action queue (a failure raises OnSaveFailed
// there). Going to the background, quitting and Sync wait for the write.
//
// Save file DataFolder::Path() + "/sg.dat" (JSON, see progress_json.h). The old binary save "/save.dat"
// is read once, when no "/sg.dat" exists, and converted; it is never written or deleted.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/background_file_writer.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/world_ref.h"
#include "game/data/level_state.h"
#include "game/data/progress.h"
#include "game/data/rover_state.h"

class CurrencyInfo;
class LevelInfo;
class RoverInfo;

class ProgressManager : public engine::Component {
    VR_COMPONENT(ProgressManager)
public:
    static constexpr const char* kObjectName = "ProgressManager";
    static constexpr const char* kSaveFileName = "/sg.dat";
    static constexpr const char* kLegacySaveFileName = "/save.dat";
    static constexpr const char* kBrokenSaveSuffix = ".broken";
    static constexpr const char* kNewOpenedLevelKey = "NewOpenedLevel";

    // The live manager; created on first use as the object "ProgressManager", which loads the save.
    static ProgressManager* Instance();
    // The live manager, or null; never makes one.
    static ProgressManager* Find() { return _instance.Get(); }

    // (currency id, new balance) after every give or take.
    engine::Event<const std::string&, std::int64_t> OnCurrencyBalanceChanged;
    // (id of the level that became current) after the story moved on.
    engine::Event<const std::string&> OnLevelOpened;
    // (rover id, upgrade id) after a purchase.
    engine::Event<const std::string&, const std::string&> OnUpgradePurchased;
    // A purchase was refused for want of credits: the number missing (price minus balance). The scene's
    // popup manager shows the low-credits warning on it.
    engine::Event<std::int64_t> OnNotEnoughCurrency;
    // (why) after a save point could not write the file; the record stays in memory and the next save
    // point tries again. Raised on the main thread, a frame or so after the save point (or at once
    // when the save could not even be serialised, and within FlushSaves).
    engine::Event<const std::string&> OnSaveFailed;

    // ---- queries (forwarded to the record) ----
    RoverState GetRoverState(const std::string& roverId);
    LevelState GetLevelState(const std::string& levelId);
    const LevelInfo* GetCurrentLevel();
    const RoverInfo* GetCurrentRover();
    // Opened or Installed. Creates the rover's record when it has none yet.
    bool IsUpgradePurchased(const std::string& roverId, const std::string& upgradeId);

    // ---- changes (none of these saves, except GiveCurrency) ----
    // Takes the price in the rover's currency and marks the step owned. Too few credits: shows the
    // low-credits warning with the missing amount, changes nothing, false. A step that cannot be
    // recorded (no catalog price, no entry in the rover's record) takes nothing either: false.
    bool BuyUpgrade(const std::string& roverId, const std::string& upgradeId);
    // Moves the story to the next level and remembers it under "NewOpenedLevel"; false at the last one.
    bool OpenNextLevel();
    std::int64_t GetCurrencyBalance(const std::string& currencyId);
    std::int64_t GetCurrencyBalance(const CurrencyInfo& currency);
    // Adds to the balance, raises OnCurrencyBalanceChanged, then saves.
    void GiveCurrency(const std::string& currencyId, std::int32_t amount);
    void GiveCurrency(const CurrencyInfo& currency, std::int32_t amount);
    // Subtracts from the balance (no floor) and raises OnCurrencyBalanceChanged.
    void TakeCurrency(const CurrencyInfo& currency, std::int32_t amount);
    // A new, empty record; it reaches the file at the next save point.
    void ResetProgress();

    // ---- flags and counters, kept in the record ----
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
    void SetInt(const std::string& key, std::int32_t value);
    std::string GetString(const std::string& key, const std::string& defaultValue);
    void SetString(const std::string& key, const std::string& value);
    // Removes the key from both maps; an absent key is no error.
    void DeleteKey(const std::string& key);

    // Saves now and waits until the file is written (for controls and tools).
    void Sync();
    // Waits for the save on its way, if any, and takes its outcome here.
    void FlushSaves();

    const Progress& CurrentProgress() const { return *_progress; }
    // Why the last save failed; empty once a save succeeded. The player is told in a message popup
    // (now, or in the next scene that has popups) and, after a run, on the result window.
    const std::string& SaveProblem() const { return _saveProblem; }
    // Whether the player has yet to be told of the save problem; the popup that told them marks it.
    bool SaveProblemUntold() const { return !_saveProblem.empty() && !_saveProblemTold; }
    void MarkSaveProblemTold() { _saveProblemTold = true; }
    static std::string SaveFilePath();
    static std::string LegacySaveFilePath();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    struct SaveInbox;
    // Main thread: what the writer reports (a success or the failure of the latest write).
    void TakeSaveOutcomes();
    void Load();
    // The record of "/sg.dat"; false when the file could not be read or parsed.
    bool LoadFromJson(std::unique_ptr<Progress>& loaded);
    std::unique_ptr<Progress> LoadFromBinary();
    void KeepBrokenSave();
    void Save();
    void SaveFailed(const std::string& why);
    void AlignRoversWithCatalog();
    void CurrencyChanged(const std::string& currencyId);

    static constexpr engine::WorldRef<ProgressManager> _instance{};
    std::unique_ptr<Progress> _progress = std::make_unique<Progress>();
    std::string _saveProblem;
    bool _saveProblemTold = false;
    std::shared_ptr<SaveInbox> _inbox;
    std::unique_ptr<engine::BackgroundFileWriter> _writer;
};
