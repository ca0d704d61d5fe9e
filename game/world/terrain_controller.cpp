/*
 * Keeps a moving pair of active chunks and a boundary trailing behind the position it is given.
 * Start leaves just the first chunk on, and ProcessTerrain then steps the index forward, never
 * back. Chunk switching goes through SetChunkActive, whose range check lets callers name a
 * neighbour past either end of the list.
 */
#include "game/world/terrain_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/terrain/terrain_builder.h"
#include "game/world/camera_controller.h"

VR_REGISTER_COMPONENT(TerrainController);

void TerrainController::Fields(engine::FieldVisitor& v) {
    v("Chunks", Chunks);
    v("_currentChunkIndex", _currentChunkIndex);
    v("SpawnDistance", SpawnDistance);
    v("BoundDistance", BoundDistance);
    v("Bound", Bound);
}

void TerrainController::Start() {
    // On a tablet this comes straight back as SetSkirt, so every chunk is rebuilt first.
    if (CameraController* camera = CameraController::MainCamera.Get()) camera->SetTerrain(this);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(Chunks.size()); ++i) DisableChunk(i);
    // Overrides whatever index the fields loaded, to match the chunk enabled next.
    _currentChunkIndex = 0;
    EnableChunk(0);
}

void TerrainController::ProcessTerrain(engine::Vec3 playerPosition) {
    const float x = playerPosition.x;
    const auto count = static_cast<std::int32_t>(Chunks.size());
    if (_currentChunkIndex < count - 1) {
        engine::TerrainBuilder* next = Chunks[_currentChunkIndex + 1].Get();
        // With the next origin at 100 and a SpawnDistance of 25, the chunk comes in once x reaches
        // 75.
        if (next && std::fabs(x - next->origin().x) <= SpawnDistance) {
            EnableChunk(_currentChunkIndex + 1);
            // Both calls count from the old index, so the increment comes last: going from 1 to 2
            // enables 2, disables 0 and leaves 1 on. From index 0 this asks for -1, which is
            // ignored.
            DisableChunk(_currentChunkIndex - 1);
            ++_currentChunkIndex;
        }
    }
    if (engine::GameObject* bound = Bound.Get()) {
        // It only ever moves on (the rover backing up leaves it where it was); left alone, its
        // trigger need not be moved in the physics world again.
        engine::Vec3 p = bound->transform().position();
        if (x - BoundDistance > p.x) {
            p.x = x - BoundDistance;
            bound->transform().SetPosition(p);
        }
    }
}

void TerrainController::SetSkirt(float skirtValue) {
    for (auto& chunk : Chunks) {
        if (engine::TerrainBuilder* builder = chunk.Get()) {
            // Inactive chunks are rebuilt too, so one brought in later already has this depth.
            builder->SetFillBottom(skirtValue);
            builder->Rebuild();
        }
    }
}

void TerrainController::EnableChunk(std::int32_t index) {
    SetChunkActive(index, true);
}

void TerrainController::DisableChunk(std::int32_t index) {
    SetChunkActive(index, false);
}

void TerrainController::SetChunkActive(std::int32_t index, bool active) {
    if (index < 0 || index >= static_cast<std::int32_t>(Chunks.size())) return;
    if (engine::TerrainBuilder* builder = Chunks[index].Get()) builder->gameObject().SetActive(active);
}
