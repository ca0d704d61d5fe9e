#pragma once
// The player's progress: balances, the story position, the upgrade purchases of every rover asked about,
// and two small maps of flags and counters kept by other parts of the game. It also holds the rules
// that derive level and rover states from the story position and the catalogs. Data and rules only:
// it reads no files and raises no events (ProgressManager owns the live record).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/currency_balance.h"
#include "game/data/level_state.h"
#include "game/data/rover_config.h"
#include "game/data/rover_state.h"

class LevelInfo;
class RoverInfo;

class Progress {
public:
    // The saved fields, in the order the save file writes them.
    std::vector<CurrencyBalance> CurrencyBalances;  // one per currency, in order of creation
    std::vector<RoverConfig> CarConfigs;            // one per rover asked about, in order of creation
    std::optional<std::string> CurrentLevel;        // null or empty: the first catalog level
    std::map<std::string, std::int32_t> IntPrefs;
    std::map<std::string, std::optional<std::string>> StringPrefs;

    // False while CurrentLevel itself names the last catalog level (or there is no catalog): a null,
    // empty or unknown CurrentLevel still has a level to open.
    bool HasLevelToOpen() const;

    // The rover's record, made from the catalog and appended the first time it is asked for; null for a
    // rover the catalog does not have (no record can be built for it).
    RoverConfig* GetCarConfig(const std::string& roverId);
    RoverState GetRoverState(const std::string& roverId);
    // The catalog rover of the current level.
    const RoverInfo* GetCurrentRover();
    // Always builds a fresh record and appends it; for rovers that have none yet.
    RoverConfig& AddOrUpdateNewCarConfig(const RoverInfo& roverInfo);

    LevelState GetLevelState(const std::string& levelId) const;
    // The current level; a null or empty CurrentLevel is set to the first catalog level on the way. An
    // id the catalog lacks reads as the first level and is left as it is. Null with an empty catalog.
    const LevelInfo* GetCurrentLevel();

    // A currency never seen gets an entry at 0 (which is then saved).
    std::int64_t GetCurrencyBalance(const std::string& currencyId);
    void GiveCurrency(const std::string& currencyId, std::int32_t amount);
    // No floor: taking more than the balance leaves it negative.
    void TakeCurrency(const std::string& currencyId, std::int32_t amount);

    // Moves the story one catalog position on from the current level and returns the new current id;
    // at the last level nothing changes and CurrentLevel is returned as it is.
    std::string OpenNextLevel();

    bool operator==(const Progress&) const = default;

private:
    CurrencyBalance& AddOrUpdateNewCurrency(const std::string& currencyId);
    CurrencyBalance& BalanceEntry(const std::string& currencyId);
    // The catalog position of the current level (as GetCurrentLevel resolves it), or -1.
    int CurrentLevelIndex();
};
