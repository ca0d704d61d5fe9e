#pragma once
// Clips everything under its element to the element's rectangle, in drawing and in touches (the
// viewport of a scroll view).
#include "engine/core/component.h"

namespace engine {

class RectMask2D : public Component {
    VR_COMPONENT(RectMask2D)
public:
    void Awake() override;
};

}  // namespace engine
