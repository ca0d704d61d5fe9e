#pragma once
// What the game tells analytics, from events the rest of the game already raises: each run's start
// and outcome as progression events (level id, the distance as the score), the credits a run earned
// and each upgrade bought as design events. Sits beside the analytics front and lives as long as it.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

class ProgressManager;

class AnalyticsGameEvents : public engine::Component {
    VR_COMPONENT(AnalyticsGameEvents)
public:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription _started = 0;
    engine::Subscription _ended = 0;
    engine::Subscription _purchased = 0;
    engine::Ref<ProgressManager> _progress;
};
