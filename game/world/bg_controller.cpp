#include "game/world/bg_controller.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/interpolated_transform.h"
#include "engine/core/log.h"
#include "engine/core/pose_interpolation.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/world/camera_controller.h"
#include "game/world/layer_width.h"
#include "game/world/shown_layer_parts.h"

VR_REGISTER_COMPONENT(BgController);

namespace {
// The shortest text that reads back as the same float ("25.6", not "25.600000").
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

void BgController::Fields(engine::FieldVisitor& v) {
    v("_layers", _layers);
    v("_layersMultipliers", _layersMultipliers);
}

void BgController::Awake() {
    _transform = &transform();
    // The layers move with the camera, which moves with the physics steps: drawn between steps too.
    auto smooth = [](engine::GameObject& o) {
        if (!o.GetComponent<engine::InterpolatedTransform>()) o.AddComponent<engine::InterpolatedTransform>();
    };
    smooth(gameObject());
    for (auto& layer : _layers) {
        if (engine::GameObject* o = layer.Get()) smooth(*o);
    }
}

void BgController::Start() {
    MeasureWidth();
    if (CameraController* camera = CameraController::MainCamera.Get()) camera->SetBackground(this);
    if (const engine::Camera* camera = engine::Camera::main()) LimitToView(camera->transform().position().x);
}

void BgController::LimitToView(float cameraX) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    _viewWidth = engine::Screen::width();
    _viewHeight = engine::Screen::height();
    ShowOnlyWhatTheCameraSees(*camera, cameraX, *_transform, _layers, _layersMultipliers);
    _covering.clear();
    _waited = 0;
    if (_hidden != Hidden::Never) _hidden = Hidden::Waiting;
}

void BgController::MeasureWidth() {
    _layerWidth = _layers.empty() ? 0 : MeasureLayerWidth(_layers[0].Get());
    engine::Log::Info("Bound width=", FloatText(_layerWidth));
}

void BgController::SetScale(float scale) {
    _transform->SetLocalScale(engine::Vec3{scale, scale, scale});
    MeasureWidth();
    if (const engine::Camera* camera = engine::Camera::main()) LimitToView(camera->transform().position().x);
}

void BgController::SetParallaxPosition(float cameraX, float deltaX, float yValue) {
    engine::Vec3 own = _transform->position();
    _transform->SetPosition(engine::Vec3{own.x, yValue, own.z});
    // The layers have not moved yet: they stand where they did for the camera's place now.
    if (engine::Screen::width() != _viewWidth || engine::Screen::height() != _viewHeight) {
        if (const engine::Camera* camera = engine::Camera::main())
            LimitToView(camera->transform().position().x);
    }
    const size_t count = std::min(_layers.size(), _layersMultipliers.size());
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* layer = _layers[i].Get();
        if (!layer) continue;
        engine::Vec3 p = layer->transform().position();
        p.x += (1 - _layersMultipliers[i]) * deltaX;
        const bool wraps = cameraX - p.x > _layerWidth;  // one width at most per frame
        if (wraps) p.x += _layerWidth;
        layer->transform().SetPosition(p);
        // The picture repeats every width: the jump is not motion, so the blend carries on across it.
        if (wraps)
            engine::PoseInterpolation::Of(gameObject().world()).Carry(layer->transform(), {_layerWidth, 0});
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (_hidden == Hidden::Waiting) {
        // A layer in front that never draws (always off screen) is not waited for beyond the first seconds.
        if (HideWhatTheLayersInFrontCover(*camera, cameraX, *_transform, _layers, _layersMultipliers,
                                          _covering))
            _hidden = Hidden::Yes;
        else if (++_waited > kMaxWaitFrames)
            _hidden = Hidden::Never;
    } else if (_hidden == Hidden::Yes && !StillFillTheWindow(*camera, cameraX, _layers, _covering)) {
        // The rows behind would show: kept again, for the rest of the run.
        _hidden = Hidden::Never;
        LimitToView(cameraX);
    }
}
