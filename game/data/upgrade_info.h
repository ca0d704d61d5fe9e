#pragma once
// One step of an upgrade ladder in the rover catalog.
#include <cstdint>
#include <string>

#include "engine/core/fields.h"

class UpgradeInfo {
public:
    // Matches the object name of the upgrade component in the rover's template and the saved record.
    std::string Id;
    // In the rover's currency; 0 or less makes the step owned from the start.
    std::int32_t Price = 0;

    UpgradeInfo() = default;
    explicit UpgradeInfo(std::string upgradeId) : Id(std::move(upgradeId)) {}

    void Fields(engine::FieldVisitor& v) {
        v("Id", Id);
        v("Price", Price);
    }
};
