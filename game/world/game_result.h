#pragma once
// How a run ended.
#include <cstdint>

enum class GameResult : std::int32_t { OutOfBattery = 0, LevelComplete = 1, Crashed = 2 };
