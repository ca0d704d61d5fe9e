#pragma once
// Whether the player owns one upgrade step. Saved as its number.
#include <cstdint>

enum class UpgradeState : std::int32_t {
    Closed = 0,
    Opened = 1,     // owned: bought, or free from the start
    Installed = 2,  // owned; only ever read from old saves, and read exactly like Opened
};

inline bool IsOwned(UpgradeState state) {
    return state == UpgradeState::Opened || state == UpgradeState::Installed;
}
