#pragma once
// The trailing boundary's trigger: whatever enters it is switched off and destroyed, except the
// rover's own objects (tagged "Car").
#include "engine/core/component.h"

class BoundDestroyer : public engine::Component {
    VR_COMPONENT(BoundDestroyer)
public:
    static constexpr const char* kSparedTag = "Car";

    void OnTriggerEnter(engine::Collider& other) override;
};
