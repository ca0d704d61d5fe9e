#pragma once
// On screens no wider than the border shape (tablets), moves its element to its narrow-screen place.
#include "engine/core/component.h"
#include "engine/core/math.h"

class ScreenLayoutFitter : public engine::Component {
    VR_COMPONENT(ScreenLayoutFitter)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    float _aspectBorder = 1.5f;
    engine::Vec2 _narrowPosition;
};
