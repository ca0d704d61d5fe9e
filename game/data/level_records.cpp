/*
 * Reads and updates each level's records in the progress manager's int store, under a prefix plus
 * the level id, and formats them for display. Zero stands for no record throughout, which is why
 * the comparisons and texts test for positive values.
 */
#include "game/data/level_records.h"

#include <cstdio>

#include "game/data/progress_manager.h"
#include "game/shell/string_extensions.h"

namespace {
constexpr const char* kMetreSign = "\xD0\x9C";  // U+041C, the distance unit in every language
}  // namespace

std::int32_t LevelRecords::BestDistance(const std::string& levelId) {
    return ProgressManager::Instance()->GetInt(kBestDistancePrefix + levelId, 0);
}

std::int32_t LevelRecords::BestTime(const std::string& levelId) {
    return ProgressManager::Instance()->GetInt(kBestTimePrefix + levelId, 0);
}

LevelRecords::Outcome LevelRecords::Record(const std::string& levelId, std::int32_t distance,
                                           std::int32_t finishMs) {
    ProgressManager* progress = ProgressManager::Instance();
    Outcome outcome;
    const std::int32_t bestDistance = BestDistance(levelId);
    if (distance > bestDistance) {
        progress->SetInt(kBestDistancePrefix + levelId, distance);
        // Uses the value read before the write: going from 436 to 500 is a new best, while a first
        // run of 500 is stored but not announced.
        outcome.newBestDistance = bestDistance > 0;
    }
    const std::int32_t bestTime = BestTime(levelId);
    // The bestTime <= 0 case lets the first finish in; no positive time could be shorter than a
    // missing record's 0.
    if (finishMs > 0 && (bestTime <= 0 || finishMs < bestTime)) {
        progress->SetInt(kBestTimePrefix + levelId, finishMs);
        outcome.newBestTime = bestTime > 0;
    }
    return outcome;
}

std::string LevelRecords::TimeText(std::int32_t ms) {
    if (ms < 0) ms = 0;
    char text[32];
    // 65390 ms gives 1 minute, 5 seconds and 3 tenths: "1:05.3".
    std::snprintf(text, sizeof text, "%d:%02d.%d", ms / 60000, ms / 1000 % 60, ms / 100 % 10);
    return text;
}

std::string LevelRecords::BestLine(const std::string& levelId) {
    const std::int32_t distance = BestDistance(levelId);
    if (distance <= 0) return "";
    std::string line =
        StringExtensions::Localize("result.best") + ": " + std::to_string(distance) + kMetreSign;
    const std::int32_t time = BestTime(levelId);
    if (time > 0) line += "  " + TimeText(time);
    return line;
}
