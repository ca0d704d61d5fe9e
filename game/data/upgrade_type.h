#pragma once
// The nine upgrade categories of a rover. Stored as their numbers in catalogs and saves.
#include <cstdint>

enum class UpgradeType : std::int32_t {
    None = 0,
    Motor = 1,
    Transmission = 2,
    Suspension = 3,
    Wheels = 4,
    Battery = 5,
    Gun = 6,
    Male = 7,  // the ram
    Turbo = 8,
    Stabilizer = 9,
};
