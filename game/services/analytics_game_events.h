#pragma once
// What the game tells analytics, from the events the rest of the game already raises: each run's start
// and outcome as progression events (level id, and the distance as the score), and each upgrade bought
// as a design event. Sits beside the analytics front and lives as long as it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/world/game_result.h"

class ProgressManager;

class AnalyticsGameEvents : public engine::Component {
    VR_COMPONENT(AnalyticsGameEvents)
public:
    void Start() override;
    void OnDestroy() override;

    static const char* ResultName(GameResult result);

private:
    std::string CurrentLevelId() const;

    engine::Subscription _spawned = 0;
    engine::Subscription _finished = 0;
    engine::Subscription _purchased = 0;
    engine::Ref<ProgressManager> _progress;
};
