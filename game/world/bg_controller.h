#pragma once
// One set of parallax layers for the whole level. Each frame the camera's move shifts every layer by
// (1 - its multiplier) of the move, so it drifts across the screen at the multiplier's share of the
// ground's speed; a layer that falls a whole width behind the camera jumps one width forward. The
// background follows the camera up and down without parallax. Only the parts of the layers' pictures
// that can ever be on screen are kept (see ShowOnlyWhatTheCameraSees), worked out again when the
// window changes size; once the layers have drawn, neither are the rows that a layer in front always
// hides (see HideWhatTheLayersInFrontCover), for as long as the layers in front fill the window.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/world/parallax_layer.h"

class BgController : public engine::Component, public IParallaxLayer {
    VR_COMPONENT(BgController)
public:
    void SetParallaxPosition(float cameraX, float deltaX, float yValue) override;
    void SetScale(float scale) override;

    float LayerWidth() const { return _layerWidth; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    void MeasureWidth();
    // Tells the layers what of them can show, for the window's size now.
    // `cameraX`: where the camera stands for the layers' places now.
    void LimitToView(float cameraX);

    float _layerWidth = 0;
    std::vector<engine::Ref<engine::GameObject>> _layers;
    std::vector<float> _layersMultipliers;
    engine::Transform* _transform = nullptr;
    int _viewWidth = 0, _viewHeight = 0;  // the window size the layers' parts were worked out for
    // Whether rows hidden by the layers in front are left out: not yet, yes, or never again (a layer in
    // front ran out, the camera having gone back a long way).
    enum class Hidden { Waiting, Yes, Never } _hidden = Hidden::Waiting;
    std::vector<size_t> _covering;  // the layers in front counted on
    static constexpr int kMaxWaitFrames = 300;
    int _waited = 0;  // frames waited for the layers in front to draw
};
