#pragma once
// A looping decoration: the element turns about its depth axis at `_rotationSpeed` degrees a second.
#include "engine/core/component.h"

class UIRotationTween : public engine::Component {
    VR_COMPONENT(UIRotationTween)
public:
    void Fields(engine::FieldVisitor& v) override { v("_rotationSpeed", _rotationSpeed); }
    void Update() override;

private:
    float _rotationSpeed = 50;
};
