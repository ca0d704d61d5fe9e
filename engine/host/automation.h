#pragma once
// The automation of a run: the script's events, fed in before each frame's update, and the screenshots,
// taken after each frame is drawn.
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/host_options.h"
#include "engine/host/script.h"

namespace engine {

class World;

class Automation {
public:
    // Reads and parses the script the options name; throws HostFailure (exit 2) when it cannot.
    explicit Automation(const HostOptions& options);

    // How a frame's automation ended the run: the exit code and, for a failure, one clear line.
    struct Ending {
        int exitCode = 0;
        std::string message;
    };
    // Runs the script events due at the world's real time; an ending when the script quits or fails.
    std::optional<Ending> BeforeUpdate(World& world);
    // Where the script's "focus lost" / "focus gained" go (the frame loop's window focus).
    void SetFocusHandler(std::function<void(bool focused)> handler) {
        _script.SetFocusHandler(std::move(handler));
    }
    // Whether a screenshot is asked for at `frame`.
    bool WantsScreenshot(long frame) const;
    // Writes the screenshots asked for at `frame` from what the renderer holds; a screenshot that
    // cannot be written ends the run (exit 2).
    std::optional<Ending> AfterDraw(long frame, SDL_Renderer* renderer, int width, int height);

private:
    ScriptRunner _script;
    std::vector<ScreenshotRequest> _screenshots;
};

}  // namespace engine
