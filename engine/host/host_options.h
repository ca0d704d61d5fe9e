#pragma once
// The host's command line: the platform's own automation options (the game itself has no command line).
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScreenshotRequest {
    long frame = 0;
    std::string file;
};

struct HostOptions {
    bool headless = false;
    bool drawOnlyScreenshots = false;  // headless: draw only the frames a screenshot asks for
    int width = 1280;
    int height = 720;
    std::string scene;       // empty: the game's first scene
    long frames = -1;        // quit after this many frames; -1 runs until the window closes
    double dt = 1.0 / 60.0;  // headless frame time
    // headless: the sound device plays too, and each frame waits until it has played the frames
    // before it, so a capture through SDL's disk audio driver holds what a player hears, at game time
    bool soundClock = false;
    // headless: pictures' rasters are kept on disk and read back on the next start, as in a windowed
    // run (a headless run leaves them out by default, so it never depends on what an earlier run left)
    bool rasterCache = false;
    std::string dataDir;  // empty: the platform's data folder
    std::string script;
    std::vector<ScreenshotRequest> screenshots;
    unsigned seed = 1;
    std::string logFile;
    std::string language;  // stands in for the device's language
    // Stands in for a device's notch and rounded corners: the window pixels at the left, top, right and
    // bottom edges that lie outside the safe area (all 0: the whole window is safe).
    int safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
    bool help = false;
    bool version = false;  // print the version and stop
};

// Parses argv; on a bad command line returns nothing and sets `error` to one clear line.
std::optional<HostOptions> ParseHostOptions(int argc, const char* const* argv, std::string& error);
std::string HostUsage(const std::string& program);

}  // namespace engine
