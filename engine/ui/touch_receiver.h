#pragma once
// Lets its canvas take touches. A canvas without one, or with it switched off, is only drawn: touches
// pass through it to the canvases below (a tutorial switches the HUD's off while it talks).
#include "engine/core/component.h"

namespace engine {

class TouchReceiver : public Component {
    VR_COMPONENT(TouchReceiver)
};

}  // namespace engine
