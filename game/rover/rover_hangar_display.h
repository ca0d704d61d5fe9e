#pragma once
// The rover as the hangar shows it: assembled but frozen (no physics, ram animations standing still),
// drawn with point filtering, dark grey while still locked, and standing with its first wheel on the
// hangar floor at the garage position.
#include "engine/core/math.h"

class RoverController;

class RoverHangarDisplay {
public:
    // Where the rover stands in the hangar (designer field "_garagePosition").
    engine::Vec3 GaragePosition;

    // Freezes the assembled rover and tints it when it is still locked.
    void Freeze(RoverController& rover, bool isOpened) const;
    // Puts the rover at the garage position, lifted so that its first wheel rests on the floor.
    void Place(RoverController& rover) const;
};
