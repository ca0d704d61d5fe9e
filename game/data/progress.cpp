/*
 * Works out level and rover states, rover configurations and currency balances from the saved
 * record and the catalogs. Story progress is one level id, turned into a catalog position that the
 * state queries compare against. Several getters also write: they fill in a missing current level,
 * or append a missing configuration or balance.
 */
#include "game/data/progress.h"

#include "game/data/level_settings.h"
#include "game/data/rover_settings.h"

namespace {

const std::vector<LevelInfo>* Levels() {
    const LevelSettings* settings = LevelSettings::Instance();
    return settings ? &settings->LevelsInfo : nullptr;
}

// Balances have no bound; a sum past the 64-bit range wraps instead of being undefined.
std::int64_t WrappingAdd(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

}  // namespace

bool Progress::HasLevelToOpen() const {
    const auto* levels = Levels();
    if (!levels || levels->empty()) return false;
    // An unset current level counts as having one to open, and so does an id that is not the last
    // level's.
    return !CurrentLevel || *CurrentLevel != levels->back().Id;
}

RoverConfig* Progress::GetCarConfig(const std::string& roverId) {
    for (RoverConfig& config : CarConfigs) {
        if (config.Id == roverId) return &config;
    }
    const RoverSettings* rovers = RoverSettings::Instance();
    const RoverInfo* info = rovers ? rovers->GetRoverInfoById(roverId) : nullptr;
    // A rover met for the first time gets its configuration here; one unknown to the catalog gives
    // null. Appending may move the vector's storage, so pointers from earlier calls must not be
    // kept across this.
    return info ? &AddOrUpdateNewCarConfig(*info) : nullptr;
}

RoverConfig& Progress::AddOrUpdateNewCarConfig(const RoverInfo& roverInfo) {
    // Appends without looking for an existing entry; GetCarConfig searches first, which prevents a
    // duplicate.
    CarConfigs.emplace_back(roverInfo);
    return CarConfigs.back();
}

RoverState Progress::GetRoverState(const std::string& roverId) {
    // Position of the first level that uses the rover, or -1 when none does.
    int first = -1;
    if (const auto* levels = Levels()) {
        for (size_t i = 0; i < levels->size(); ++i) {
            if ((*levels)[i].RoverId == roverId) {
                first = static_cast<int>(i);
                break;
            }
        }
    }
    const int current = CurrentLevelIndex();
    // The rover of the current level is the one to drive, whichever of its levels the story is at: a
    // rover that plays several levels in a row stays usable for all of them, not only for its first.
    if (current >= 0 && (*Levels())[static_cast<size_t>(current)].RoverId == roverId)
        return RoverState::Opened;
    // With rovers A, A, B, C and the story at position 1, A is already Opened above, while B (2)
    // and C (3) are Closed. At position 2, A (0) is Completed. A rover that no level uses also
    // counts as Completed.
    if (first < current || first < 0) return RoverState::Completed;
    return RoverState::Closed;
}

const RoverInfo* Progress::GetCurrentRover() {
    const LevelInfo* level = GetCurrentLevel();
    const RoverSettings* rovers = RoverSettings::Instance();
    return level && rovers ? rovers->GetRoverInfoById(level->RoverId) : nullptr;
}

LevelState Progress::GetLevelState(const std::string& levelId) const {
    const auto* levels = Levels();
    if (!levels || levels->empty()) return LevelState::Unknown;
    const LevelSettings& settings = *LevelSettings::Instance();
    // Resolves the current level the same way GetCurrentLevel does, without writing CurrentLevel.
    int current = CurrentLevel ? settings.IndexOf(*CurrentLevel) : -1;
    // An unset or unknown current level stands for the first one, so that level is Opened and the
    // later ones Closed.
    if (current < 0) current = 0;
    const int asked = settings.IndexOf(levelId);
    if (asked < 0) return LevelState::Unknown;
    if (asked < current) return LevelState::Completed;
    return asked == current ? LevelState::Opened : LevelState::Closed;
}

const LevelInfo* Progress::GetCurrentLevel() {
    const int i = CurrentLevelIndex();
    return i < 0 ? nullptr : &(*Levels())[static_cast<size_t>(i)];
}

int Progress::CurrentLevelIndex() {
    const auto* levels = Levels();
    if (!levels || levels->empty()) return -1;
    // Only an unset or empty id is filled in. An id the catalog lacks is treated as position 0
    // below but stays in the record.
    if (!CurrentLevel || CurrentLevel->empty()) CurrentLevel = levels->front().Id;
    const int i = LevelSettings::Instance()->IndexOf(*CurrentLevel);
    return i < 0 ? 0 : i;
}

std::int64_t Progress::GetCurrencyBalance(const std::string& currencyId) {
    // Asking about a currency without an entry adds one with balance 0, so this read can change
    // the record.
    return BalanceEntry(currencyId).Balance;
}

void Progress::GiveCurrency(const std::string& currencyId, std::int32_t amount) {
    CurrencyBalance& entry = BalanceEntry(currencyId);
    entry.Balance = WrappingAdd(entry.Balance, amount);
}

void Progress::TakeCurrency(const std::string& currencyId, std::int32_t amount) {
    CurrencyBalance& entry = BalanceEntry(currencyId);
    // Widened before the negation, because the lowest 32-bit value has no positive 32-bit
    // counterpart. Taking 30 from 20 leaves -10.
    entry.Balance = WrappingAdd(entry.Balance, -static_cast<std::int64_t>(amount));
}

// The reference points into the vector and holds only until another currency is appended.
CurrencyBalance& Progress::BalanceEntry(const std::string& currencyId) {
    for (CurrencyBalance& entry : CurrencyBalances) {
        if (entry.Id == currencyId) return entry;
    }
    return AddOrUpdateNewCurrency(currencyId);
}

CurrencyBalance& Progress::AddOrUpdateNewCurrency(const std::string& currencyId) {
    CurrencyBalances.emplace_back(currencyId);
    return CurrencyBalances.back();
}

std::string Progress::OpenNextLevel() {
    const int i = CurrentLevelIndex();
    const auto* levels = Levels();
    // At the last level, or without a catalog, nothing moves and the current id is returned, empty
    // if unset. With three levels, position 1 advances to 2, and a further call stops here because
    // 2 + 1 >= 3.
    if (i < 0 || static_cast<size_t>(i) + 1 >= levels->size()) return CurrentLevel.value_or(std::string());
    CurrentLevel = (*levels)[static_cast<size_t>(i) + 1].Id;
    return *CurrentLevel;
}
