#pragma once
// A rover's place in the story, from the first level that uses it.
#include <cstdint>

enum class RoverState : std::int32_t {
    Closed = 0,     // its first level lies after the current level
    Opened = 1,     // its first level is the current level
    Completed = 2,  // its first level lies before the current level, or no level uses it
};
