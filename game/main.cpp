// Volt Rover: the game's entry point. The engine's host runs the frame loop; the game's components
// register themselves by name and come to life through the scenes.
#include "engine/host/host.h"
#include "game/game_version.h"

int main(int argc, char** argv) {
    engine::HostConfig config;
    config.organisation = "Tessarin";
    config.app = "Volt Rover";
    config.windowTitle = "Volt Rover";
    config.version = game_info::kVersion;
    config.firstScene = "Splash";
    return engine::RunHost(argc, argv, config);
}
