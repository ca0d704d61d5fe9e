#pragma once
// The iOS tracking-permission request's object. Off iOS there is nothing to ask: it removes its own
// object when created.
#include "engine/core/component.h"

namespace Tessarin::iOS {

class iOSTracking : public engine::Component {
    VR_COMPONENT(iOSTracking)
public:
    void Awake() override;
};

}  // namespace Tessarin::iOS
