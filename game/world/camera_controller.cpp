/*
 * Turns a position handed in from outside into one frame's placement of background, camera and
 * terrain. Awake picks the tablet or default offset and view size and must run before any
 * placement, since it also caches the transform and depth that the placements read. The background
 * and the streamer are registered through their setters, each kept as an interface pointer paired
 * with a component reference, and a frame skips whichever is absent.
 */
#include "game/world/camera_controller.h"

#include <cmath>

#include "engine/core/interpolated_transform.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/world/parallax_layer.h"
#include "game/world/terrain_streamer.h"

VR_REGISTER_COMPONENT(CameraController);

namespace {
// 16 : 10 is still a wide screen; anything squarer is a tablet.
constexpr float kWideAspect = 1.6f;
}  // namespace

bool CameraController::IsIPad() {
    // Without the casts the division would be whole-number: 1920 x 1080 would give 1 and count as
    // a tablet instead of 1.78.
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) <
           kWideAspect;
}

void CameraController::Fields(engine::FieldVisitor& v) {
    v("FollowSpeed", FollowSpeed);
    v("_camera", _camera);
    v("_defaultDelta", _defaultDelta);
    v("_defaultCameraSize", _defaultCameraSize);
    v("_ipadDelta", _ipadDelta);
    v("_ipadCameraSize", _ipadCameraSize);
    v("_ipadSkirt", _ipadSkirt);
}

void CameraController::Awake() {
    engine::Log::Info("Init camera!!");
    MainCamera = this;
    _transform = &transform();
    // Placed from the rover, which moves with the physics steps: drawn between steps like the rover.
    if (!GetComponent<engine::InterpolatedTransform>())
        gameObject().AddComponent<engine::InterpolatedTransform>();
    // Every later placement writes this depth back, so the z of a followed position is ignored.
    startZ = _transform->position().z;
    if (!_camera) _camera = GetComponent<engine::Camera>();
    bool tablet = IsIPad();
    _delta = tablet ? _ipadDelta : _defaultDelta;
    if (_camera) _camera->orthographicSize = tablet ? _ipadCameraSize : _defaultCameraSize;
}

void CameraController::SetBackground(IParallaxLayer* bgController) {
    _background = bgController;
    // The reference reads null once the component is gone, which the bare interface pointer cannot
    // show. A layer that is not a component casts to null here and is treated as absent.
    _backgroundComponent = dynamic_cast<engine::Component*>(bgController);
    if (_background && IsIPad()) _background->SetScale(_ipadCameraSize / _defaultCameraSize);
}

void CameraController::SetTerrain(ITerrainStreamer* terrainController) {
    _terrain = terrainController;
    _terrainComponent = dynamic_cast<engine::Component*>(terrainController);
    if (_terrain && IsIPad()) _terrain->SetSkirt(_ipadSkirt);
}

ITerrainStreamer* CameraController::Terrain() const {
    return _terrainComponent ? _terrain : nullptr;
}

IParallaxLayer* CameraController::Background() const {
    // A background that is gone no longer scrolls (its component was the layer).
    return _backgroundComponent ? _background : nullptr;
}

void CameraController::SetSettings(engine::Vec3 position) {
    float cameraX = position.x + _delta.x;
    float yValue = position.y + _delta.y;
    // Measured before the camera moves; afterwards it would be 0 and nothing would scroll. With
    // the camera at 10, the rover at 8 and an offset of 5, cameraX is 13 and deltaX 3.
    float deltaX = cameraX - _transform->position().x;
    if (IParallaxLayer* background = Background()) background->SetParallaxPosition(cameraX, deltaX, yValue);
    _transform->SetPosition(engine::Vec3{cameraX, yValue, startZ});
    if (ITerrainStreamer* terrain = Terrain()) terrain->ProcessTerrain(_transform->position());
}

void CameraController::FollowThePosition(engine::Vec3 position) {
    engine::Vec3 from = _transform->position();
    // No offset is added here, unlike in SetSettings: the position is where the camera itself
    // should end up.
    engine::Vec3 target{position.x, position.y, startZ};
    float dx = target.x - from.x, dy = target.y - from.y, dz = target.z - from.z;
    float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    float step = FollowSpeed * engine::Time::deltaTime();
    // Landing exactly on the target prevents overshoot, and a zero distance never reaches the
    // division below.
    if (distance <= step || distance == 0) {
        _transform->SetPosition(target);
        return;
    }
    float k = step / distance;
    _transform->SetPosition(engine::Vec3{from.x + dx * k, from.y + dy * k, from.z + dz * k});
}
