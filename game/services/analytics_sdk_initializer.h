#pragma once
// Starts the analytics services once the player's data-protection answer is known: the consent check
// calls LateInitialization() right after its consent step (before the tracking step and the ad
// networks). Until then the services stand by and keep nothing; its first frame does nothing. It sits
// on the analytics front's object.
#include "engine/core/component.h"

class AnalyticsSdkInitializer : public engine::Component {
    VR_COMPONENT(AnalyticsSdkInitializer)
public:
    void Start() override {}
    void LateInitialization();
    bool Initialized() const { return _initialized; }

private:
    bool _initialized = false;
};
