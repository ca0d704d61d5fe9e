#pragma once
// Draws its object between its last two stepped poses (see pose_interpolation.h), for an object that
// moves in step with physics without a body of its own: a background layer scrolled by the camera, a
// marker following the rover. Rigid bodies and cameras are drawn that way without it.
#include "engine/core/component.h"

namespace engine {

class InterpolatedTransform : public Component {
    VR_COMPONENT(InterpolatedTransform)
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
