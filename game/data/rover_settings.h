#pragma once
// The rover catalog, in the order in which the hangar lists the rovers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "game/data/rover_info.h"

class RoverSettings {
public:
    static constexpr const char* kResourcePath = "Settings/Rovers/RoverSettings";

    std::vector<RoverInfo> RoverInfos;

    // The loaded catalog; loaded on first use and again while the held one is empty (null if the asset
    // is missing, which the log reports).
    static const RoverSettings* Instance();
    // Holds another catalog in place of the asset (null: load the asset again on next use).
    static void Use(std::shared_ptr<const RoverSettings> settings);

    // The first rover with that id, or null.
    const RoverInfo* GetRoverInfoById(const std::string& carId) const;

    void Fields(engine::FieldVisitor& v) { v("RoverInfos", RoverInfos); }
};
