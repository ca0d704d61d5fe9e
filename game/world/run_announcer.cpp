/*
 * Turns two gameplay session events into messages on the RunAnnouncements system. Start subscribes
 * a handler to each, OnDestroy gives the subscriptions back, and the level id is worked out when
 * an event fires, not when the handler is set up.
 */
#include "game/world/run_announcer.h"

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_info.h"
#include "game/shell/run_announcements.h"
#include "game/world/gameplay_session.h"

VR_REGISTER_COMPONENT(RunAnnouncer);

namespace {

const char* ResultName(GameResult result) {
    switch (result) {
        case GameResult::OutOfBattery:
            return "OutOfBattery";
        case GameResult::LevelComplete:
            return "LevelComplete";
        case GameResult::Crashed:
            return "Crashed";
    }
    // A value outside the named results lands here.
    return "Unknown";
}

// The selected level's id comes first; without a context or a selection the active scene's name
// stands in, and with no scene the id is empty.
std::string CurrentLevelId(engine::World& world) {
    if (GameplayContext::IsInitialized()) {
        if (const LevelInfo* level = GameplayContext::Instance()->SelectedLevel()) return level->Id;
    }
    engine::Scene* scene = world.Scenes().ActiveScene();
    return scene ? scene->name : std::string();
}

}  // namespace

void RunAnnouncer::Start() {
    engine::World& world = gameObject().world();
    auto& session = world.System<GameplaySession>();
    // The handler holds the world by reference, so it must not outlive that world.
    _spawned = session.OnRoverSpawned.Subscribe([&world](GameplayController&, RoverController&) {
        world.System<RunAnnouncements>().OnRunStarted.Invoke(CurrentLevelId(world));
    });
    _finished = session.OnRunFinished.Subscribe([&world](std::int32_t reward, std::int32_t distance,
                                                         GameResult result) {
        world.System<RunAnnouncements>().OnRunEnded.Invoke(
            CurrentLevelId(world), reward, distance, result == GameResult::LevelComplete, ResultName(result));
    });
}

void RunAnnouncer::OnDestroy() {
    // The lookup can give null, and then nothing is left to unsubscribe from.
    if (auto* session = gameObject().world().FindSystem<GameplaySession>()) {
        session->OnRoverSpawned.Unsubscribe(_spawned);
        session->OnRunFinished.Unsubscribe(_finished);
    }
}
