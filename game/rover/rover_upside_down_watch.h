#pragma once
// Watches the rover for lying on its back at rest, from the start of the run until it ends: twice a
// second while the rover is upright, every frame while it is on its back. Three seconds on its back
// without moving wreck it; moving faster than the crush threshold starts the count again, and coming
// back upright ends it.
#include "engine/core/routine.h"

class RoverController;

class RoverUpsideDownWatch {
public:
    // Below this speed the rover counts as lying still (designer field "_crushVelocityTreshold").
    float CrushVelocityTreshold = 0.05f;

    // Starts the watch again from the beginning.
    void Start(RoverController& rover);
    void Stop(RoverController& rover);

    // Rotation in degrees brought into -180..180: 450 becomes 90 (upright), -200 becomes 160 (on its
    // back).
    static float ReduceAngle(float degrees);
    static bool IsOnItsBack(float degrees);

private:
    engine::Routine Watch(RoverController& rover);

    engine::RoutineHandle _routine = 0;
};
