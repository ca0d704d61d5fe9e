#pragma once
// The part of the gameplay session that the running world holds: the game state the rover and the
// pedals obey, and the events through which the session tells everyone else what happens in a run.
// It lives as long as the world (a fresh world starts in Menu with no listeners), so nothing of a
// run is left in statics; GameplayController::State() and friends read it.
//
// Listeners in a level scene subscribe when they wake and unsubscribe when they are destroyed: the
// events outlive every scene.
#include <cstdint>
#include <functional>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/world/game_result.h"
#include "game/world/gameplay_state.h"

class GameplayController;
class RoverController;

class GameplaySession : public engine::WorldSystem {
public:
    explicit GameplaySession(engine::World& /*world*/) {}

    // The current world's session state.
    static GameplaySession& Current();

    GameplayState State() const { return _state; }
    // Stores the state and raises OnStateChanged when it changes.
    void SetState(GameplayState state);

    // The new state, after it was stored.
    engine::Event<GameplayState> OnStateChanged;
    // Raised with true when the game pauses and false when it continues. A new session empties it.
    engine::Event<bool> OnGamePaused;
    // The pause control asked for the pause window (the game is already paused).
    engine::Event<GameplayController&> OnPauseWindowRequested;
    // The session spawned its rover and placed it; the rover assembles itself on its next frame, so
    // listeners that subscribe to its events here hear its capacities.
    engine::Event<GameplayController&, RoverController&> OnRoverSpawned;
    // The run's outcome was decided, a moment after it ended: credits earned, the rover's distance and
    // the result after the 3-unit rule. Raised once per run.
    engine::Event<std::int32_t, std::int32_t, GameResult> OnRunFinished;

    // Subscribes to OnRoverSpawned, and when a rover of this world's session is already out (the
    // listener woke late), hands it over at once.
    engine::Subscription WhenRoverSpawned(
        std::function<void(GameplayController&, RoverController&)> listener);
    // Called by the session when it spawned its rover.
    void RoverSpawned(GameplayController& session, RoverController& rover);

private:
    GameplayState _state = GameplayState::Menu;
    engine::Ref<GameplayController> _spawner;
};
