#pragma once
// The state of a run, read through GameplayController::State(). The rover and the pedals obey it.
#include <cstdint>

enum class GameplayState : std::int32_t { Menu = 0, Play = 1, Paused = 2, Finished = 3 };
