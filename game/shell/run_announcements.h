#pragma once
// The start and the outcome of each run, told to whoever keeps records of play (analytics), so that
// they need not know the level world. Held by the running world.
#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"

class RunAnnouncements : public engine::WorldSystem {
public:
    explicit RunAnnouncements(engine::World&) {}
    engine::Event<const std::string&> OnRunStarted;  // level id
    // (level id, credits earned, distance, completed, how it ended: "LevelComplete", "OutOfBattery", ...)
    engine::Event<const std::string&, std::int32_t, std::int32_t, bool, const std::string&> OnRunEnded;
};
