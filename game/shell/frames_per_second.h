#pragma once
// A developer overlay: the smoothed frame time and frame rate in the top left corner.
#include <string>

#include "engine/core/component.h"

class FramesPerSecond : public engine::Component {
    VR_COMPONENT(FramesPerSecond)
public:
    float deltaTime = 0;

    // "20.0 ms (50 FPS)".
    static std::string Line(float deltaTime);

    void Update() override;
    void LateUpdate() override;
};
