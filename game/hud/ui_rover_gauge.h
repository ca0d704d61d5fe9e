#pragma once
// The base of the HUD gauges that follow the level's rover: when it wakes it asks the session to be
// told of the rover it spawns (at once if the rover is already out) and takes the rover in
// OnRoverSpawned, where it subscribes to the rover events it shows. The rover and the gauge live and
// die with the level scene; the session's event outlives it, so the gauge leaves it when destroyed.
#include "engine/core/component.h"
#include "engine/core/event.h"

class GameplayController;
class RoverController;

class UIRoverGauge : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void OnRoverSpawned(GameplayController& session, RoverController& rover) = 0;

private:
    engine::Subscription _spawnSubscription = 0;
};
