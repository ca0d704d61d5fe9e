#pragma once
// The ground that streams in with the level camera. The camera hands it each frame's new position
// after moving, and on tablets asks it once for a deeper fill; the streamer registers itself with the
// camera, so the camera knows only this interface.
#include "engine/core/math.h"

class ITerrainStreamer {
public:
    virtual ~ITerrainStreamer() = default;
    virtual void ProcessTerrain(engine::Vec3 playerPosition) = 0;
    virtual void SetSkirt(float skirtValue) = 0;
};
