#pragma once
// The saved purchase state of one upgrade step of one rover.
#include <string>

#include "game/data/upgrade_state.h"

class UpgradeConfig {
public:
    std::string Id;  // the step's UpgradeInfo.Id
    UpgradeState State = UpgradeState::Closed;

    UpgradeConfig(std::string id, UpgradeState state) : Id(std::move(id)), State(state) {}

    bool operator==(const UpgradeConfig&) const = default;
};
