#pragma once
// The level camera: rigidly tied to the rover at a fixed offset, placed anew every frame by the rover.
// Each placement scrolls the registered background (parallax) and feeds the terrain streamer, both
// known only by their interfaces (IParallaxLayer, ITerrainStreamer) since they register themselves. On
// screens less wide than 1.6 : 1 (tablets) it uses the second set of values: another offset and view
// size, a background scaled by the ratio of the two view sizes and a deeper terrain fill.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world_ref.h"

namespace engine {
class Camera;
}

class IParallaxLayer;
class ITerrainStreamer;

class CameraController : public engine::Component {
    VR_COMPONENT(CameraController)
public:
    // The level's camera, held by the world; the last one created wins, and it reads null once that
    // camera is gone.
    static constexpr engine::WorldRef<CameraController> MainCamera{};

    // Speed of FollowThePosition, world units per second.
    float FollowSpeed = 10;

    // The screen is narrower than 1.6 : 1. Asked afresh at every use.
    static bool IsIPad();

    void SetBackground(IParallaxLayer* bgController);
    void SetTerrain(ITerrainStreamer* terrainController);
    // The per-frame placement: background first, then the camera, then the terrain streamer.
    void SetSettings(engine::Vec3 position);
    // Moves straight towards the position by at most FollowSpeed x frame time (background and terrain
    // are left alone).
    void FollowThePosition(engine::Vec3 position);

    engine::Vec2 Delta() const { return _delta; }
    float StartZ() const { return startZ; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    IParallaxLayer* Background() const;
    ITerrainStreamer* Terrain() const;

    engine::Transform* _transform = nullptr;
    float startZ = 0;
    engine::Vec2 _delta;
    IParallaxLayer* _background = nullptr;
    engine::Ref<engine::Component> _backgroundComponent;  // keeps _background from dangling
    ITerrainStreamer* _terrain = nullptr;
    engine::Ref<engine::Component> _terrainComponent;  // keeps _terrain from dangling
    engine::Ref<engine::Camera> _camera;
    engine::Vec2 _defaultDelta;
    float _defaultCameraSize = 5;
    engine::Vec2 _ipadDelta;
    float _ipadCameraSize = 5;
    float _ipadSkirt = -20;
};
