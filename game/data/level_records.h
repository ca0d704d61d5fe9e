#pragma once
// Each level's best run, kept with the progress in the save file's int store: the greatest distance
// under "BestDistance" followed by the level id (whole metres), and the shortest finish time of a
// completed run under "BestTime" followed by the level id (milliseconds). A level has no entry until
// its first run (its first completed run for the time).
#include <cstdint>
#include <string>

class LevelRecords {
public:
    static constexpr const char* kBestDistancePrefix = "BestDistance";
    static constexpr const char* kBestTimePrefix = "BestTime";

    struct Outcome {
        bool newBestDistance = false;
        bool newBestTime = false;
        bool Any() const { return newBestDistance || newBestTime; }
    };

    // 0 when the level has no record yet.
    static std::int32_t BestDistance(const std::string& levelId);
    static std::int32_t BestTime(const std::string& levelId);

    // Keeps a run's distance, and its finish time when finishMs > 0 (a completed run), where they beat
    // the level's records. Beating an earlier record is a new best; a level's first record is kept
    // without being called one. The records reach the file at the progress manager's next save.
    static Outcome Record(const std::string& levelId, std::int32_t distance, std::int32_t finishMs);

    // "1:05.3": minutes, seconds and tenths (truncated).
    static std::string TimeText(std::int32_t ms);
    // "Best: 436М  0:48.5" in the loaded language; without the time before the first completed run;
    // empty before the first run.
    static std::string BestLine(const std::string& levelId);
};
