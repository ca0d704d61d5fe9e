#pragma once
// Streams the level's ground: of the terrain chunks laid out left to right, only the one the camera is
// approaching and the one before it are active. The camera calls ProcessTerrain once a frame; each call
// brings in at most one chunk (when the camera is within SpawnDistance of its origin) and switches the
// oldest one off, and drags the trailing Bound (whose BoundDestroyer removes what falls behind it).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/world/terrain_streamer.h"

namespace engine {
class TerrainBuilder;
}

class TerrainController : public engine::Component, public ITerrainStreamer {
    VR_COMPONENT(TerrainController)
public:
    // The chunks in driving order; each chunk's origin x is where it is brought in.
    std::vector<engine::Ref<engine::TerrainBuilder>> Chunks;
    float SpawnDistance = 25;
    float BoundDistance = 25;
    // The trailing boundary; only its x changes.
    engine::Ref<engine::GameObject> Bound;

    void ProcessTerrain(engine::Vec3 playerPosition) override;
    // The fill of every chunk reaches down to this local height (tablets show more below the path).
    void SetSkirt(float skirtValue) override;
    std::int32_t CurrentChunkIndex() const { return _currentChunkIndex; }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    // An index outside the list is ignored.
    void EnableChunk(std::int32_t index);
    void DisableChunk(std::int32_t index);
    void SetChunkActive(std::int32_t index, bool active);

    std::int32_t _currentChunkIndex = 0;
};
