/*
 * Stores the run's state and remembers the controller that last announced a rover, so listeners
 * arriving late can catch up.
 */
#include "game/world/gameplay_session.h"

#include <utility>

#include "game/world/gameplay_controller.h"

GameplaySession& GameplaySession::Current() {
    return engine::World::Current().System<GameplaySession>();
}

void GameplaySession::SetState(GameplayState state) {
    if (state == _state) return;
    _state = state;
    OnStateChanged.Invoke(state);
}

engine::Subscription GameplaySession::WhenRoverSpawned(
    std::function<void(GameplayController&, RoverController&)> listener) {
    if (GameplayController* session = _spawner.Get()) {
        if (RoverController* rover = session->Rover()) listener(*session, *rover);
    }
    // A late listener has just been called for the present rover; subscribing as well lets it hear
    // later spawns.
    return OnRoverSpawned.Subscribe(std::move(listener));
}

void GameplaySession::RoverSpawned(GameplayController& session, RoverController& rover) {
    _spawner = &session;
    OnRoverSpawned.Invoke(session, rover);
}
