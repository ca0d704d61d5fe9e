#pragma once
// The platform host: brings up SDL (a window, or offscreen drawing in headless mode), the data folder,
// the preference store and the world, loads the first scene and runs the frame loop.
#include <functional>
#include <string>

namespace engine {

struct HostConfig {
    std::string organisation;  // data folder: <platform data>/<organisation>/<app>
    std::string app;
    std::string windowTitle;
    std::string version;  // printed by --version after the title
    std::string firstScene;
    std::function<void()> beforeFirstScene;  // the game's own set-up, after the engine is up
};

// Runs the game; returns the process exit code (see host_failure.h): 0 normal, 1 the game stopped on an
// unexpected error, 2 bad command line, 3 content failed to load, 4 a script expectation failed. Every
// failure also prints one line to stderr.
int RunHost(int argc, char** argv, const HostConfig& config);

// The allocator settings RunHost starts with (see host.cpp); for programs that measure the game's
// memory without running the host.
void TuneAllocator();

}  // namespace engine
