/*
 * Keeps one shared catalog for the program, loaded on demand, and finds rovers in it by id.
 */
#include "game/data/rover_settings.h"

#include "engine/core/resources.h"

namespace {
std::shared_ptr<const RoverSettings>& Held() {
    static std::shared_ptr<const RoverSettings> held;
    return held;
}
}  // namespace

const RoverSettings* RoverSettings::Instance() {
    auto& held = Held();
    if (!held) held = engine::Resources::Load<RoverSettings>(kResourcePath);
    return held.get();
}

void RoverSettings::Use(std::shared_ptr<const RoverSettings> settings) {
    // Gives up this holder's share of the old catalog; pointers taken from it earlier stay valid
    // only while another owner remains.
    Held() = std::move(settings);
}

const RoverInfo* RoverSettings::GetRoverInfoById(const std::string& carId) const {
    for (const RoverInfo& rover : RoverInfos) {
        if (rover.Id == carId) return &rover;
    }
    return nullptr;
}
