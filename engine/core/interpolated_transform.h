#pragma once
// Draws its object between its last two stepped poses (see pose_interpolation.h), for an object that
// moves in step with physics without a body of its own: a camera riding a body, a background layer
// scrolled by that camera. Rigid bodies are drawn that way without it.
#include "engine/core/component.h"

namespace engine {

class InterpolatedTransform : public Component {
    VR_COMPONENT(InterpolatedTransform)
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
