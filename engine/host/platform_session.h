#pragma once
// Start-up of the platform for one run: SDL with a window (or offscreen drawing in headless mode) and its
// renderer, the data folder, the preference store, the random seed, the device language, the asset roots
// and audio. The destructor takes it all down again, audio before SDL.
#include <SDL.h>

#include "engine/host/host.h"
#include "engine/host/host_options.h"

namespace engine {

class PlatformSession {
public:
    // Throws HostFailure with one clear line when something cannot start.
    PlatformSession(const HostOptions& options, const HostConfig& config);
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

    SDL_Window* Window() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }
    int OutputWidth() const { return _outW; }
    int OutputHeight() const { return _outH; }
    // Reads the drawable size again (after the window changed size) and tells the screen.
    void RefreshOutputSize();
    void ToggleFullscreen();
    // The display paces presents (vsync): no frame cap of our own is needed.
    bool vsync() const { return _vsync; }
    // Whether the terminal hung up (SIGHUP) since start-up; the loop ends the run as on a quit.
    static bool HangupRequested();

private:
    void StartSdl(const HostOptions& options, const HostConfig& config);
    void StartData(const HostOptions& options, const HostConfig& config);
    void Stop();

    bool _sdlStarted = false;
    bool _audioStarted = false;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    int _outW = 0, _outH = 0;
    int _safeLeft = 0, _safeTop = 0, _safeRight = 0, _safeBottom = 0;  // --safe-area
    bool _vsync = false;
};

}  // namespace engine
