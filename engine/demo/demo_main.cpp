// The engine's sample program: the demo scenes (keys and frames, widgets, physics) on the engine's
// own host, with the demo components that the game never carries.
#include "engine/core/resources.h"
#include "engine/host/host.h"

int main(int argc, char** argv) {
    engine::HostConfig config;
    config.organisation = "Tessarin";
    config.app = "Volt Rover Engine Demo";
    config.windowTitle = "Engine demo";
    config.firstScene = "EngineDemo";
    config.beforeFirstScene = [] { engine::Resources::AddRoot(VR_DEMO_ASSETS); };
    return engine::RunHost(argc, argv, config);
}
