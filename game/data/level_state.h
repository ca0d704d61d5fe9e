#pragma once
// Where a level stands relative to the player's current story level.
#include <cstdint>

enum class LevelState : std::int32_t {
    Closed = 0,     // after the current level
    Opened = 1,     // the current level: the only one story mode lets the player start
    Completed = 2,  // before the current level
    Unknown = 3,    // not in the level catalog
};
