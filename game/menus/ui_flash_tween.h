#pragma once
// A looping decoration: the element's picture dims to 75 % grey and back, one second each way, for as
// long as the element lives.
#include "engine/core/component.h"
#include "engine/core/tween.h"

class UIFlashTween : public engine::Component {
    VR_COMPONENT(UIFlashTween)
public:
    void Start() override;
    void OnDestroy() override;

private:
    engine::TweenId _tween = 0;
};
