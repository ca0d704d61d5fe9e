#include "engine/host/platform_session.h"

#include <SDL_image.h>

#include <algorithm>
#include <csignal>

#include "engine/audio/audio_system.h"
#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/host/host_failure.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {

volatile std::sig_atomic_t g_hangup = 0;
extern "C" void OnHangup(int) {
    g_hangup = 1;
}

void AddAssetRoots() {
    // Next to an installed executable first, then the source tree and the build's generated files.
    if (char* base = SDL_GetBasePath()) {
        std::string dir = base;
        SDL_free(base);
        Resources::AddRoot(dir + "assets");
        Resources::AddRoot(dir + "generated");
        // Installed (cmake --install): <prefix>/bin/voltrover with its content in <prefix>/share/voltrover.
        Resources::AddRoot(dir + VR_INSTALLED_DATA + "/assets");
        Resources::AddRoot(dir + VR_INSTALLED_DATA + "/generated");
    }
    Resources::AddRoot(VR_SOURCE_ASSETS);
    Resources::AddRoot(VR_GENERATED_ASSETS);
}

}  // namespace

PlatformSession::PlatformSession(const HostOptions& options, const HostConfig& config) {
    try {
        StartSdl(options, config);
        StartData(options, config);
        AudioSystem::Init(options.headless && !options.soundClock);
        AudioSystem::TraceStarts(options.soundClock);
        _audioStarted = true;
    } catch (...) {
        Stop();  // a constructor that throws gets no destructor call
        throw;
    }
}

void PlatformSession::StartSdl(const HostOptions& options, const HostConfig& config) {
    _safeLeft = options.safeLeft;
    _safeTop = options.safeTop;
    _safeRight = options.safeRight;
    _safeBottom = options.safeBottom;
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // A run on the sound clock plays to the driver it was given (the disk driver captures it).
        if (!options.soundClock) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The plain software framebuffer: no software OpenGL in between (less CPU, memory, start-up).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Gamepads only with a window: a pad lying on the desk must not steer a scripted headless run.
    const Uint32 pads = options.headless ? 0 : SDL_INIT_GAMECONTROLLER;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | pads) != 0) {
        throw HostFailure(kExitContent, std::string("SDL could not start: ") + SDL_GetError());
    }
    _sdlStarted = true;
    // SDL turns SIGINT and SIGTERM into a quit; a closed terminal (SIGHUP) ends the run the same way, so
    // the progress is saved on the way out.
    g_hangup = 0;
    std::signal(SIGHUP, OnHangup);
    IMG_Init(IMG_INIT_PNG);

    Uint32 windowFlags =
        SDL_WINDOW_ALLOW_HIGHDPI | (options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    _window = SDL_CreateWindow(config.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, windowFlags);
    if (!_window) throw HostFailure(kExitContent, std::string("no window: ") + SDL_GetError());
    Uint32 rendererFlags =
        options.headless ? SDL_RENDERER_SOFTWARE : (SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    _renderer = SDL_CreateRenderer(_window, -1, rendererFlags);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) throw HostFailure(kExitContent, std::string("no renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    _vsync = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    _outW = options.width;
    _outH = options.height;
    RefreshOutputSize();
}

void PlatformSession::StartData(const HostOptions& options, const HostConfig& config) {
    if (options.dataDir.empty()) {
        DataFolder::UsePlatformFolder(config.organisation, config.app);
    } else {
        DataFolder::Use(options.dataDir);
    }
    if (auto problem = DataFolder::CheckWritable()) {
        // A folder asked for on the command line must work; the platform's own folder failing is told to
        // the player by the first save that fails.
        if (!options.dataDir.empty()) {
            throw HostFailure(kExitUsage,
                              "cannot use the data folder \"" + options.dataDir + "\": " + *problem);
        }
        Log::Error("The data folder ", DataFolder::Path(), " cannot be written: ", *problem);
    }
    Prefs::Load();
    Random::Seed(options.seed);
    Device::SetLanguageOverride(options.language);
    AddAssetRoots();
    if (!options.headless) {
        Screen::AttachWindow(_window);  // the player's fullscreen choice comes back
        if (auto icon = Resources::Resolve("art/icon/voltrover.svg")) {
            if (SDL_Surface* surface = IMG_Load(icon->c_str())) {
                SDL_SetWindowIcon(_window, surface);
                SDL_FreeSurface(surface);
            }
        }
    }
}

PlatformSession::~PlatformSession() {
    Stop();
}

void PlatformSession::Stop() {
    if (_audioStarted) AudioSystem::Shutdown();
    _audioStarted = false;
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    Screen::AttachWindow(nullptr);
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_sdlStarted) {
        std::signal(SIGHUP, SIG_DFL);
        IMG_Quit();
        SDL_Quit();
    }
    _sdlStarted = false;
}

bool PlatformSession::HangupRequested() {
    return g_hangup != 0;
}

void PlatformSession::RefreshOutputSize() {
    SDL_GetRendererOutputSize(_renderer, &_outW, &_outH);
    Screen::SetSize(_outW, _outH);
    if (_safeLeft || _safeTop || _safeRight || _safeBottom) {
        Screen::SetSafeArea({float(_safeLeft), float(_safeTop),
                             float(std::max(0, _outW - _safeLeft - _safeRight)),
                             float(std::max(0, _outH - _safeTop - _safeBottom))});
    }
    // Mouse positions come in window points; on a high-density display there are more pixels.
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(_window, &pointsW, &pointsH);
    if (pointsW > 0 && pointsH > 0)
        Input::SetPointScale({float(_outW) / float(pointsW), float(_outH) / float(pointsH)});
}

void PlatformSession::ToggleFullscreen() {
    Screen::SetFullScreen(!(SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP));
}

}  // namespace engine
