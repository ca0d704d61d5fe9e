#include "game/world/bg_multi_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/world/camera_controller.h"
#include "game/world/layer_width.h"
#include "game/world/shown_layer_parts.h"

VR_REGISTER_COMPONENT(BgMultiController);

void BgMultiController::Fields(engine::FieldVisitor& v) {
    v("_layerContainers", _layerContainers);
}

void BgMultiController::Awake() {
    _transform = &transform();
}

void BgMultiController::Start() {
    MeasureWidths();
    // The scene shows the first set's layers at the start; nothing is switched here.
    _currentIndex = _layerContainers.empty() ? -1 : 0;
    if (CameraController* camera = CameraController::MainCamera.Get()) camera->SetBackground(this);
    LimitToView();
}

void BgMultiController::LimitToView() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    _viewWidth = engine::Screen::width();
    _viewHeight = engine::Screen::height();
    // A set's layers stand still while another set shows and are brought up by whole widths when it
    // comes back, so even a layer that does not drift may show any part of its width: only the rows
    // are limited (no multipliers given).
    for (const LayerContainer& container : _layerContainers)
        ShowOnlyWhatTheCameraSees(*camera, camera->transform().position().x, *_transform, container.Layers,
                                  {});
}

void BgMultiController::MeasureWidths() {
    for (auto& container : _layerContainers) {
        container.LayerWidth = container.Layers.empty() ? 0 : MeasureLayerWidth(container.Layers[0].Get());
    }
}

void BgMultiController::SetScale(float scale) {
    _transform->SetLocalScale(engine::Vec3{scale, scale, scale});
    MeasureWidths();
    LimitToView();
}

void BgMultiController::SetParallaxPosition(float cameraX, float deltaX, float yValue) {
    // The last set whose border lies left of the camera. When none does (a border placed too far
    // right), the set being shown stays.
    std::int32_t chosen = -1;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(_layerContainers.size()); ++i) {
        if (_layerContainers[i].SwitchBorder < cameraX) chosen = i;
    }
    if (chosen >= 0 && chosen != _currentIndex) {
        if (LayerContainer* old = Current()) old->SetActive(false);
        _currentIndex = chosen;
        _layerContainers[chosen].SetActive(true);
    }

    engine::Vec3 own = _transform->position();
    _transform->SetPosition(engine::Vec3{own.x, yValue, own.z});
    if (engine::Screen::width() != _viewWidth || engine::Screen::height() != _viewHeight) LimitToView();

    LayerContainer* current = Current();
    if (!current) return;
    const float width = current->LayerWidth;
    const size_t count = std::min(current->Layers.size(), current->LayersMultipliers.size());
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* layer = current->Layers[i].Get();
        if (!layer) continue;
        engine::Vec3 p = layer->transform().position();
        p.x += (1 - current->LayersMultipliers[i]) * deltaX;
        if (width > 0 && cameraX - p.x > width) {
            auto n = static_cast<std::int32_t>(std::floor((cameraX - p.x) / width));
            p.x += static_cast<float>(n) * width;
        }
        layer->transform().SetPosition(p);
    }
}
