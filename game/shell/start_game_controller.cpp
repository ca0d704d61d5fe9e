#include "game/shell/start_game_controller.h"

#include "engine/core/time.h"
#include "engine/platform/screen.h"

VR_REGISTER_COMPONENT(StartGameController);

void StartGameController::Awake() {
    engine::Time::SetTargetFrameRate(TargetFps);
    // A driving game is played without touching the screen for long stretches.
    engine::Screen::SetNeverSleep(true);
}
