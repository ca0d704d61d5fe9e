/*
 * Keeps one Progress record in memory, answers queries from it, applies changes to it and sends it
 * to disk as text. Awake builds the writer and then calls Load, which settles on the JSON save,
 * the converted binary save or a new record. Save turns the record into text on the calling thread
 * and queues it; the result returns through the inbox to TakeSaveOutcomes, which updates the save
 * problem and raises OnSaveFailed on a failure. Changes announce themselves through events whose
 * listeners may call back into the manager, so the order of change, event and save inside each
 * method matters.
 */
#include "game/data/progress_manager.h"

#include <execinfo.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/data_folder.h"
#include "engine/core/file_io.h"
#include "engine/core/frame_profile.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/serial/nrbf_reader.h"
#include "game/data/currency_info.h"
#include "game/data/legacy_progress_converter.h"
#include "game/data/progress_json.h"
#include "game/data/rover_settings.h"
#include "game/shell/update_event_executor.h"

VR_REGISTER_COMPONENT(ProgressManager);

using engine::Log;

namespace {

// Gives up to 32 frames, each on a line of its own. backtrace_symbols can return null, in which
// case "?" stands for every name. It allocates the array and its strings as one block, so a single
// free releases them all.
std::string StackTrace() {
    void* frames[32];
    const int count = ::backtrace(frames, 32);
    char** names = ::backtrace_symbols(frames, count);
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += '\n';
        out += names ? names[i] : "?";
    }
    std::free(names);
    return out;
}

}  // namespace

ProgressManager* ProgressManager::Instance() {
    if (ProgressManager* live = _instance.Get()) return live;
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    // Its Awake runs at once and loads the save.
    return object->AddComponent<ProgressManager>();
}

std::string ProgressManager::SaveFilePath() {
    return engine::DataFolder::Path() + kSaveFileName;
}
std::string ProgressManager::LegacySaveFilePath() {
    return engine::DataFolder::Path() + kLegacySaveFileName;
}

// ------------------------------------------------------------------------------------- start-up and saves

// The writer's news reaches the manager on the main thread: the writer wakes the action queue, whose
// action finds the manager here (cleared when it goes, so a late action does nothing).
struct ProgressManager::SaveInbox {
    ProgressManager* owner = nullptr;
};

// The order matters. The inbox must exist before the writer's callback captures it, and the writer
// before Load, because Load may call Save, which uses the writer without a check.
void ProgressManager::Awake() {
    _instance = this;
    gameObject().DontDestroyOnLoad();
    _inbox = std::make_shared<SaveInbox>(SaveInbox{this});
    // Taken here, on the main thread: the writer's thread cannot look the executor up.
    std::shared_ptr<Tessarin::Ads::UpdateEventQueue> queue = Tessarin::Ads::UpdateEventExecutor::Queue();
    // The callback holds shared pointers to the queue and the inbox and not the manager itself, so
    // an action still queued after the manager is gone touches only memory it keeps alive.
    _writer = std::make_unique<engine::BackgroundFileWriter>([queue, inbox = _inbox] {
        queue->ExecuteInUpdate(
            [inbox] {
                // Runs later from the queue, by which time OnDestroy may have cleared the owner.
                if (inbox->owner) inbox->owner->TakeSaveOutcomes();
            },
            Tessarin::Ads::EventPriority::High);
    });
    Load();
}

void ProgressManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    // The app may be killed in the background: the save is on disk before this returns.
    Save();
    FlushSaves();
}

void ProgressManager::OnApplicationQuit() {
    Save();
    FlushSaves();
}

void ProgressManager::OnDestroy() {
    // Cleared first, so that a queued action no longer reaches this object. The last outcomes are
    // therefore collected below, where a failure is only logged: no event is raised and the save
    // problem is left alone.
    if (_inbox) _inbox->owner = nullptr;
    // The writer is null when Awake has not run; then there is nothing to wait for.
    if (!_writer) return;
    _writer->Flush();
    for (const auto& outcome : _writer->TakeOutcomes()) {
        if (!outcome.written) Log::Error("Game progress was not saved: ", outcome.error);
    }
}

void ProgressManager::Sync() {
    Save();
    FlushSaves();
}

void ProgressManager::FlushSaves() {
    if (!_writer) return;
    // Once the wait is over the outcome is taken directly, so a caller sees the up-to-date
    // SaveProblem on return without waiting for the queued action.
    _writer->Flush();
    TakeSaveOutcomes();
}

void ProgressManager::TakeSaveOutcomes() {
    for (const auto& outcome : _writer->TakeOutcomes()) {
        if (!outcome.written) {
            // The old file stays whole and the record stays in memory; the next save point tries again.
            Log::Error("Game progress was not saved: ", outcome.error);
            SaveFailed(outcome.error);
            continue;
        }
        // Must come before the clear below, which wipes the only sign that an earlier save had
        // failed.
        if (!_saveProblem.empty()) Log::Info("Game progress saved again after an earlier failure");
        _saveProblem.clear();
        _saveProblemTold = false;
        Log::Info("Game progress saved!");
    }
}

// A JSON file, if there is one, decides alone: a good one is used without saving again, one
// without a record is replaced by a new record, and a bad one is set aside first. The binary file
// is tried only when there is no JSON file. Each path leaves _progress set, and each that did not
// come from a good JSON file ends in Save.
void ProgressManager::Load() {
    if (engine::FileExists(SaveFilePath())) {
        std::unique_ptr<Progress> loaded;
        // Two answers come back: false means unreadable or invalid, while true with a null pointer
        // means a valid file that holds no record.
        if (LoadFromJson(loaded)) {
            if (loaded) {
                _progress = std::move(loaded);
                Log::Info("Savegame was successfully loaded from json!");
                AlignRoversWithCatalog();
                return;
            }
            Log::Warning("Save loaded from json, but progress is null. Creating new save game...");
            _progress = std::make_unique<Progress>();
            Save();
            return;
        }
        Log::Error("Failed for load file from json! Creating new save game...");
        // The broken file may still hold the player's progress: keep it before it is replaced. The
        // legacy file is not consulted; it is older than the broken one.
        KeepBrokenSave();
    } else {
        Log::Info("Save file wasn't found!");
        if (!engine::FileExists(LegacySaveFilePath())) {
            Log::Info("Previous save files were not found! New save file will be created...");
        } else {
            Log::Warning("Try to load from binary save!");
            if (std::unique_ptr<Progress> converted = LoadFromBinary()) {
                _progress = std::move(converted);
                Log::Warning("Converting binary save to new save system...");
                // Works on _progress, so the converted record has to be moved there first; the
                // Save that follows then writes the aligned upgrades.
                AlignRoversWithCatalog();
                // Saved at once so that the next start finds a JSON file and does not convert the
                // binary one again, which would bring back the old state.
                Save();
                return;
            }
            Log::Info("Failed to load from binary file! New save file will be created...");
        }
    }
    // Reached when the JSON file was bad, when neither file exists and when the binary file could
    // not be converted.
    _progress = std::make_unique<Progress>();
    Save();
}

bool ProgressManager::LoadFromJson(std::unique_ptr<Progress>& loaded) {
    auto text = engine::ReadWholeFile(SaveFilePath());
    if (!text) {
        Log::Error("Cannot read ", SaveFilePath());
        return false;
    }
    try {
        if (auto progress = ProgressJson::Read(*text))
            loaded = std::make_unique<Progress>(std::move(*progress));
        // Also reached when Read gave no record; loaded is then still null, which Load tells apart
        // from a failure.
        return true;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return false;
    }
}

std::unique_ptr<Progress> ProgressManager::LoadFromBinary() {
    auto bytes = engine::ReadWholeFile(LegacySaveFilePath());
    if (!bytes) {
        // Looks again only to choose the message, since the file may have vanished after Load saw
        // it; the result is null either way.
        if (!engine::FileExists(LegacySaveFilePath())) {
            Log::Info("Binary save file wasn't found!");
        } else {
            Log::Warning("Error reading binary save file! cannot read ", LegacySaveFilePath());
        }
        return nullptr;
    }
    try {
        auto progress =
            std::make_unique<Progress>(LegacyProgressConverter::Convert(engine::NrbfReader::Read(*bytes)));
        Log::Info("Save file was loaded successfully with BF!");
        return progress;
    } catch (const std::exception& e) {
        Log::Warning("Error reading binary save file! ", e.what());
        return nullptr;
    }
}

void ProgressManager::KeepBrokenSave() {
    // Numbered when an earlier broken file is kept already: no kept copy ever replaces another.
    std::string error;
    if (auto kept = engine::KeepAside(SaveFilePath(), kBrokenSaveSuffix, &error)) {
        Log::Warning("The unreadable save file was kept as ", *kept);
    } else {
        Log::Error("The unreadable save file could not be kept: ", error);
    }
}

// The text is a complete snapshot made before the writer's thread gets involved, so later changes
// to the record cannot mix into a write under way.
void ProgressManager::Save() {
    if (!_progress) return;
    engine::ProfileScope profile(engine::ProfilePhase::Save);
    std::string text;
    try {
        text = ProgressJson::Write(*_progress);
    } catch (const std::exception& e) {
        Log::Error("Game progress could not be written as JSON: ", e.what());
        // Leaves an exception and an empty result to the same failure branch below.
        text.clear();
    }
    if (text.empty()) {
        // Nothing is written, so the previous file stays.
        Log::Error("String progress is empty. StackTrace: ", StackTrace());
        SaveFailed("the progress could not be written out");
        return;
    }
    // Written on the writer's thread; the outcome comes back through TakeSaveOutcomes.
    _writer->Write(SaveFilePath(), std::move(text));
}

// The event is raised on every failure, but the told mark is reset only when the reason differs
// from the standing one. If the player was told of reason A, another A stays told, while B is
// untold again. A successful save clears the reason, so a later A counts as new. The fields are
// set before the event so that listeners read the current state.
void ProgressManager::SaveFailed(const std::string& why) {
    const bool news = why != _saveProblem;
    _saveProblem = why;
    if (news) _saveProblemTold = false;
    // The scene's popup manager tells the player, now or when the next scene with popups starts.
    OnSaveFailed.Invoke(why);
}

// Changes the loaded records in place. Without a catalog nothing is touched, and a rover the
// catalog does not know keeps its record as saved. Nothing is saved from here: after a JSON load
// the changes stay in memory until the next save point.
void ProgressManager::AlignRoversWithCatalog() {
    const RoverSettings* rovers = RoverSettings::Instance();
    if (!rovers) return;
    for (RoverConfig& config : _progress->CarConfigs) {
        const RoverInfo* info = rovers->GetRoverInfoById(config.Id);
        if (info && config.AlignWithCatalog(*info)) {
            Log::Info("Saved upgrades of rover ", config.Id, " were brought in line with the catalog");
        }
    }
}

// --------------------------------------------------------------------------------------------- queries

RoverState ProgressManager::GetRoverState(const std::string& roverId) {
    return _progress->GetRoverState(roverId);
}
LevelState ProgressManager::GetLevelState(const std::string& levelId) {
    return _progress->GetLevelState(levelId);
}
const LevelInfo* ProgressManager::GetCurrentLevel() {
    return _progress->GetCurrentLevel();
}
const RoverInfo* ProgressManager::GetCurrentRover() {
    return _progress->GetCurrentRover();
}

bool ProgressManager::IsUpgradePurchased(const std::string& roverId, const std::string& upgradeId) {
    const RoverConfig* config = _progress->GetCarConfig(roverId);
    // Without a record for the rover the answer is false.
    return config && IsOwned(config->GetUpgradeState(upgradeId));
}

// --------------------------------------------------------------------------------------------- changes

bool ProgressManager::BuyUpgrade(const std::string& roverId, const std::string& upgradeId) {
    // Everything the purchase needs is looked up before any credits move, so a refusal leaves the
    // balance as it was.
    RoverConfig* config = _progress->GetCarConfig(roverId);
    const bool recordable = config && config->GetUpgradeConfig(upgradeId);
    const RoverSettings* rovers = RoverSettings::Instance();
    const RoverInfo* rover = rovers ? rovers->GetRoverInfoById(roverId) : nullptr;
    const UpgradeInfo* upgrade = rover ? rover->GetUpgradeById(upgradeId) : nullptr;
    // The order of the tests matters: upgrade is non-null only when rover is, so testing it first
    // keeps rover->Currency from going through a null pointer. The message below relies on the
    // same order.
    if (!recordable || !upgrade || !rover->Currency) {
        // Without a price, a currency and an entry to mark, a purchase would take credits for nothing.
        Log::Warning("Upgrade ", upgradeId, " of rover ", roverId, " cannot be bought: ",
                     !upgrade           ? "the catalog has no such step"
                     : !rover->Currency ? "the rover has no currency"
                                        : "the saved record has no entry for it");
        return false;
    }
    const CurrencyInfo& currency = *rover->Currency;
    const std::int64_t balance = GetCurrencyBalance(currency);
    // A balance equal to the price is enough: 100 credits buy a step priced 100 and leave 0.
    if (upgrade->Price > balance) {
        // Subtracted as unsigned because the balance may be far below zero, where a signed
        // subtraction could overflow. A price of 500 with a balance of -200 gives 700 missing.
        const auto missing = static_cast<std::int64_t>(static_cast<std::uint64_t>(upgrade->Price) -
                                                       static_cast<std::uint64_t>(balance));
        // The scene's popup manager is the listener that shows the warning; a scene without one says so.
        if (OnNotEnoughCurrency.ListenerCount() == 0) Log::Error("No popup manager object in scene!");
        OnNotEnoughCurrency.Invoke(missing);
        return false;
    }
    // Raises the balance event before the step is marked, so its listeners see the new balance
    // while the step still has its old state. Listeners of OnUpgradePurchased see both done.
    TakeCurrency(currency, upgrade->Price);
    // Looked up again: a listener of the balance event may have added rover records meanwhile.
    _progress->GetCarConfig(roverId)->GetUpgradeConfig(upgradeId)->State = UpgradeState::Opened;
    OnUpgradePurchased.Invoke(roverId, upgradeId);
    return true;
}

bool ProgressManager::OpenNextLevel() {
    // Without this check the last level would be stored and announced as newly opened, since the
    // record then returns the unchanged id.
    if (!_progress->HasLevelToOpen()) return false;
    const std::string id = _progress->OpenNextLevel();
    // Stored before the event, so a listener can already read the key.
    SetString(kNewOpenedLevelKey, id);
    OnLevelOpened.Invoke(id);
    return true;
}

std::int64_t ProgressManager::GetCurrencyBalance(const std::string& currencyId) {
    return _progress->GetCurrencyBalance(currencyId);
}
std::int64_t ProgressManager::GetCurrencyBalance(const CurrencyInfo& currency) {
    return GetCurrencyBalance(currency.Id());
}

void ProgressManager::GiveCurrency(const std::string& currencyId, std::int32_t amount) {
    _progress->GiveCurrency(currencyId, amount);
    // Comes before Save, so whatever a listener changes in the record during the event goes into
    // the same saved text.
    CurrencyChanged(currencyId);
    Save();
}
void ProgressManager::GiveCurrency(const CurrencyInfo& currency, std::int32_t amount) {
    GiveCurrency(currency.Id(), amount);
}

void ProgressManager::TakeCurrency(const CurrencyInfo& currency, std::int32_t amount) {
    _progress->TakeCurrency(currency.Id(), amount);
    // No save here: in the middle of BuyUpgrade it would write a record with the credits gone and
    // the step not yet marked.
    CurrencyChanged(currency.Id());
}

void ProgressManager::CurrencyChanged(const std::string& currencyId) {
    // Reads the balance back from the record, so listeners get the new total and not the amount
    // moved.
    OnCurrencyBalanceChanged.Invoke(currencyId, _progress->GetCurrencyBalance(currencyId));
}

void ProgressManager::ResetProgress() {
    // Destroys the old record, so a reference taken earlier from CurrentProgress() must not be
    // used afterwards. No event is raised.
    _progress = std::make_unique<Progress>();
}

// ------------------------------------------------------------------------------------------------- maps

std::int32_t ProgressManager::GetInt(const std::string& key, std::int32_t defaultValue) {
    // Uses find rather than the index operator, which would add the key and put it into the next
    // save. A stored 0 is returned as 0, not as the default.
    auto it = _progress->IntPrefs.find(key);
    return it == _progress->IntPrefs.end() ? defaultValue : it->second;
}

void ProgressManager::SetInt(const std::string& key, std::int32_t value) {
    _progress->IntPrefs[key] = value;
}

std::string ProgressManager::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = _progress->StringPrefs.find(key);
    if (it == _progress->StringPrefs.end()) return defaultValue;
    // A key saved with a null value reads as the empty string.
    return it->second.value_or(std::string());
}

void ProgressManager::SetString(const std::string& key, const std::string& value) {
    _progress->StringPrefs[key] = value;
}

void ProgressManager::DeleteKey(const std::string& key) {
    // The maps are independent, so one key may hold a number and a text at once; both go.
    _progress->IntPrefs.erase(key);
    _progress->StringPrefs.erase(key);
}
