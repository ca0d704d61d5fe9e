#pragma once
// A looping decoration: the element's text colour moves to `_targetColor` and back, one second each
// way, for as long as the element lives.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"

class UITextFlashTween : public engine::Component {
    VR_COMPONENT(UITextFlashTween)
public:
    void Fields(engine::FieldVisitor& v) override { v("_targetColor", _targetColor); }
    void Start() override;
    void OnDestroy() override;

private:
    engine::Color _targetColor{1, 0.85f, 0.3f, 1};
    engine::TweenId _tween = 0;
};
