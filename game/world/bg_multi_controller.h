#pragma once
// Several sets of parallax layers, one shown at a time: the last set whose SwitchBorder the camera is
// past. Scrolls like BgController, except that a layer far behind the camera (a set that was hidden
// for a long stretch) is brought up in whole widths in one frame. As there, only what can show of the
// layers is kept.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "game/world/layer_container.h"
#include "game/world/parallax_layer.h"

class BgMultiController : public engine::Component, public IParallaxLayer {
    VR_COMPONENT(BgMultiController)
public:
    void SetParallaxPosition(float cameraX, float deltaX, float yValue) override;
    void SetScale(float scale) override;

    // The index of the set being shown, or -1 before the first frame.
    std::int32_t CurrentIndex() const { return _currentIndex; }
    const std::vector<LayerContainer>& Containers() const { return _layerContainers; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    void MeasureWidths();
    void LimitToView();
    LayerContainer* Current() { return _currentIndex >= 0 ? &_layerContainers[_currentIndex] : nullptr; }

    // _currentLayer is kept as an index into the containers, which never change after loading.
    std::int32_t _currentIndex = -1;
    std::vector<LayerContainer> _layerContainers;
    engine::Transform* _transform = nullptr;
    int _viewWidth = 0, _viewHeight = 0;  // the window size the layers' parts were worked out for
};
