#pragma once
// The drive command the pedals give and the rover obeys, held by the running world: the level's input
// controller writes it once a frame, the rover reads it in its next frame and physics step, and a new
// world (or a new input controller) starts from "nothing pressed".
#include <cstdint>

#include "engine/core/world.h"

class DriveCommand : public engine::WorldSystem {
public:
    explicit DriveCommand(engine::World& /*world*/) {}

    static DriveCommand& Current() { return engine::World::Current().System<DriveCommand>(); }

    void Clear() {
        Acceleration = 0;
        Turbo = false;
        Tilt = 0;
    }

    std::int32_t Acceleration = 0;  // 1 forward, -1 brake / reverse, 0 none
    bool Turbo = false;             // the turbo pedal is the active pedal
    std::int32_t Tilt = 0;          // -1 back pedal, 1 forward pedal, 0 none
};
