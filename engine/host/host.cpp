#include "engine/host/host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/core/data_folder.h"
#include "engine/core/fields.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/host/host_options.h"
#include "engine/host/script.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr int kExitOk = 0, kExitUsage = 2, kExitContent = 3, kExitExpectation = 4;

int Fail(int code, const std::string& line) {
    std::cerr << "voltrover: " << line << std::endl;
    return code;
}

bool SaveScreenshot(SDL_Renderer* renderer, int w, int h, const std::string& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch) == 0 &&
              IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

void AddAssetRoots() {
    // Next to an installed executable first, then the source tree and the build's generated files.
    if (char* base = SDL_GetBasePath()) {
        std::string dir = base;
        SDL_free(base);
        Resources::AddRoot(dir + "assets");
        Resources::AddRoot(dir + "generated");
    }
    Resources::AddRoot(VR_SOURCE_ASSETS);
    Resources::AddRoot(VR_GENERATED_ASSETS);
}

struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlSession() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        IMG_Quit();
        SDL_Quit();
    }
};

}  // namespace

int RunHost(int argc, char** argv, const HostConfig& config) {
    std::string error;
    auto parsed = ParseHostOptions(argc, argv, error);
    if (!parsed) return Fail(kExitUsage, error + " (" + HostUsage("voltrover") + ")");
    HostOptions opt = *parsed;
    if (opt.help) {
        std::cout << HostUsage("voltrover") << std::endl;
        return kExitOk;
    }

    std::vector<ScriptEvent> scriptEvents;
    if (!opt.script.empty()) {
        auto text = ReadWholeFile(opt.script);
        if (!text) return Fail(kExitUsage, "cannot read the script \"" + opt.script + "\"");
        auto events = ParseScript(*text, error);
        if (!events) return Fail(kExitUsage, error);
        scriptEvents = std::move(*events);
    }
    if (!opt.logFile.empty() && !Log::OpenFile(opt.logFile)) {
        return Fail(kExitUsage, "cannot write the log file \"" + opt.logFile + "\"");
    }

    if (opt.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SdlSession sdl;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        return Fail(kExitContent, std::string("SDL could not start: ") + SDL_GetError());
    }
    IMG_Init(IMG_INIT_PNG);

    Uint32 windowFlags = SDL_WINDOW_ALLOW_HIGHDPI | (opt.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    sdl.window = SDL_CreateWindow(config.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  opt.width, opt.height, windowFlags);
    if (!sdl.window) return Fail(kExitContent, std::string("no window: ") + SDL_GetError());
    Uint32 rendererFlags =
        opt.headless ? SDL_RENDERER_SOFTWARE : (SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, rendererFlags);
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl.renderer) return Fail(kExitContent, std::string("no renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);

    if (opt.dataDir.empty())
        DataFolder::UsePlatformFolder(config.organisation, config.app);
    else
        DataFolder::Use(opt.dataDir);
    Prefs::Load();
    Random::Seed(opt.seed);
    Device::SetLanguageOverride(opt.language);
    AddAssetRoots();
    int outW = opt.width, outH = opt.height;
    SDL_GetRendererOutputSize(sdl.renderer, &outW, &outH);
    Screen::SetSize(outW, outH);
    AudioSystem::Init(opt.headless);

    int exitCode = kExitOk;
    {
        World world;
        Renderer renderer(sdl.renderer);
        ScriptRunner script(std::move(scriptEvents));
        try {
            if (config.beforeFirstScene) config.beforeFirstScene();
            std::string first = opt.scene.empty() ? config.firstScene : opt.scene;
            if (!world.Scenes().SceneExists(first)) {
                AudioSystem::Shutdown();
                return Fail(kExitContent, "there is no scene named \"" + first + "\"");
            }
            world.Scenes().LoadSceneNow(first);

            bool running = true;
            bool paused = false;
            double lastPrefsSave = 0;
            auto last = std::chrono::steady_clock::now();
            for (long frame = 0; running; ++frame) {
                if (opt.frames >= 0 && frame >= opt.frames) break;
                Input::BeginFrame();
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    if (e.type == SDL_QUIT) running = false;
                    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                        bool full = SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                        SDL_SetWindowFullscreen(sdl.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    }
                    if (e.type == SDL_WINDOWEVENT) {
                        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                            SDL_GetRendererOutputSize(sdl.renderer, &outW, &outH);
                            Screen::SetSize(outW, outH);
                        }
                        bool goesAway = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
                        bool comesBack = e.window.event == SDL_WINDOWEVENT_RESTORED;
                        if ((goesAway && !paused) || (comesBack && paused)) {
                            paused = goesAway;
                            world.SendApplicationPause(paused);
                            if (paused) Prefs::Save();
                        }
                    }
                    Input::HandleEvent(e, outW, outH);
                }
                if (!running) break;

                double dt = opt.dt;
                if (!opt.headless) {
                    auto now = std::chrono::steady_clock::now();
                    dt = std::chrono::duration<double>(now - last).count();
                    last = now;
                    if (frame == 0) dt = 1.0 / 60.0;
                }
                std::string message;
                auto outcome = script.RunDue(world, world.Clock().realTime, message);
                if (outcome == ScriptRunner::Outcome::Quit) break;
                if (outcome == ScriptRunner::Outcome::ExpectationFailed) {
                    exitCode = Fail(kExitExpectation, message);
                    break;
                }
                if (outcome == ScriptRunner::Outcome::Error) {
                    exitCode = Fail(kExitUsage, message);
                    break;
                }

                world.Update(static_cast<float>(dt));
                AudioSystem::Update(static_cast<float>(dt));
                renderer.Draw(world);
                for (auto& shot : opt.screenshots) {
                    if (shot.frame == frame && !SaveScreenshot(sdl.renderer, outW, outH, shot.file)) {
                        Log::Error("Screenshot ", shot.file, " could not be written: ", SDL_GetError());
                    }
                }
                SDL_RenderPresent(sdl.renderer);
                world.EndFrame();

                if (Prefs::Dirty() && world.Clock().realTime - lastPrefsSave >= 1.0) {
                    Prefs::Save();
                    lastPrefsSave = world.Clock().realTime;
                }
                if (!opt.headless && world.Clock().targetFrameRate > 0) {
                    // vsync paces most displays; this keeps a cap where it does not.
                    double budget = 1.0 / world.Clock().targetFrameRate;
                    double spent =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count();
                    if (spent < budget * 0.9)
                        std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
                }
            }
            world.SendApplicationQuit();
            world.EndFrame();
        } catch (const ContentError& e) {
            exitCode = Fail(kExitContent, e.what());
        }
        Prefs::Save();
    }
    AudioSystem::Shutdown();
    Log::OpenFile("");
    return exitCode;
}

}  // namespace engine
