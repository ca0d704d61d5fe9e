/*
 * Subscribes to the session's rover spawn on waking and leaves it on destruction; a derived class
 * that overrides either method must call this one.
 */
#include "game/hud/ui_rover_gauge.h"

#include "game/world/gameplay_session.h"

void UIRoverGauge::Awake() {
    _spawnSubscription = GameplaySession::Current().WhenRoverSpawned(
        [this](GameplayController& session, RoverController& rover) { OnRoverSpawned(session, rover); });
}

void UIRoverGauge::OnDestroy() {
    GameplaySession::Current().OnRoverSpawned.Unsubscribe(_spawnSubscription);
    _spawnSubscription = 0;
}
