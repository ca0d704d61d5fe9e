#include "engine/host/frame_loop.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/host/host_failure.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"

namespace engine {

FrameLoop::FrameLoop(const HostOptions& options, PlatformSession& platform, World& world, Renderer& renderer,
                     Automation& automation)
    : _options(options), _platform(platform), _world(world), _renderer(renderer), _automation(automation) {
    // A script's "focus lost" / "focus gained" stands for the window's own focus events.
    _automation.SetFocusHandler([this](bool focused) {
        _focused = focused;
        NoticeAway();
    });
}

int FrameLoop::Run() {
    int exitCode = kExitOk;
    _frameStart = std::chrono::steady_clock::now();
    for (long frame = 0; _options.frames < 0 || frame < _options.frames; ++frame) {
        if (_options.soundClock) FollowSoundClock(frame);
        Input::BeginFrame();
        if (!PollEvents()) break;
        double dt = FrameTime(frame);
        if (auto ending = _automation.BeforeUpdate(_world)) {
            exitCode = ending->exitCode;
            if (!ending->message.empty()) std::cerr << "voltrover: " << ending->message << std::endl;
            break;
        }

        _world.Update(static_cast<float>(dt));
        AudioSystem::Update(static_cast<float>(dt));
        // Long scripted runs may skip drawing the frames nobody looks at; the world runs the same.
        if (!(_options.headless && _options.drawOnlyScreenshots) || _automation.WantsScreenshot(frame)) {
            _renderer.Draw(_world);
            if (auto ending = _automation.AfterDraw(frame, _platform.Renderer(), _platform.OutputWidth(),
                                                    _platform.OutputHeight())) {
                exitCode = ending->exitCode;
                std::cerr << "voltrover: " << ending->message << std::endl;
                break;
            }
            SDL_RenderPresent(_platform.Renderer());
            if (_options.headless) _renderer.FinishPictures(_world);
        }
        _world.EndFrame();

        SavePrefsWhenDue();
        Pace();
    }
    _world.SendApplicationQuit();
    _world.EndFrame();
    if (_options.soundClock && _soundStart >= 0)
        Log::Info("Sound clock: the sound ran ahead of the frames by at most ",
                  std::lround(_soundLead * 1000), " ms");
    return exitCode;
}

bool FrameLoop::PollEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        // F11 or Alt+Enter: fullscreen or back to the window. The Enter is not also a menu's confirm.
        if (e.type == SDL_KEYDOWN && !e.key.repeat &&
            (e.key.keysym.sym == SDLK_F11 ||
             (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
            _platform.ToggleFullscreen();
            if (e.key.keysym.sym == SDLK_RETURN) continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) _platform.RefreshOutputSize();
            // Minimised or another window in front: the game pauses (a run opens its pause window)
            // and its files are written, as a phone app does when it goes to the background.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    _minimized = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    _minimized = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    _focused = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    _focused = true;
                    break;
                default:
                    break;
            }
            NoticeAway();
        }
        Input::HandleEvent(e, _platform.OutputWidth(), _platform.OutputHeight());
    }
    return open && !PlatformSession::HangupRequested();
}

void FrameLoop::NoticeAway() {
    const bool away = _minimized || !_focused;
    if (away == _paused) return;
    _paused = away;
    _world.SendApplicationPause(_paused);
    if (_paused) Prefs::Save();
}

double FrameLoop::FrameTime(long frame) {
    // Headless runs advance by exactly the fixed frame time; a window runs on the real clock.
    if (_options.headless) return _options.dt;
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - _frameStart).count();
    _frameStart = now;
    return frame == 0 ? 1.0 / 60.0 : dt;
}

void FrameLoop::SavePrefsWhenDue() {
    if (Prefs::Dirty() && _world.Clock().realTime - _lastPrefsSave >= 1.0) {
        Prefs::SaveSoon();  // written on the writer's thread
        _lastPrefsSave = _world.Clock().realTime;
    }
}

void FrameLoop::FollowSoundClock(long frame) {
    // Frame N begins once the device has played N frame times of sound since the first one, so the
    // sounds a frame starts land at its place on the sound's time line. The device runs on its own
    // thread at its own pace (the disk driver's SDL_DISKAUDIODELAY sets it); if it ever stops playing,
    // the frames go on unpaced rather than waiting for ever.
    const int frequency = AudioSystem::Frequency();
    if (AudioSystem::silent() || frequency <= 0 || _soundStalled) return;
    if (_soundStart < 0) _soundStart = AudioSystem::PlayedFrames();
    const auto due = _soundStart + static_cast<long long>(std::llround(frame * _options.dt * frequency));
    const auto waitStart = std::chrono::steady_clock::now();
    long long played = AudioSystem::PlayedFrames();
    while (played < due) {
        if (std::chrono::steady_clock::now() - waitStart > std::chrono::seconds(2)) {
            Log::Warning("Sound clock: the sound device stopped playing; the frames go on unpaced");
            _soundStalled = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        played = AudioSystem::PlayedFrames();
    }
    _soundLead = std::max(_soundLead, static_cast<double>(played - due) / frequency);
}

void FrameLoop::Pace() const {
    if (_options.headless) return;
    // In the background a few frames a second are plenty: the paused game only has to show itself.
    const int fps = _paused ? 10 : _platform.vsync() ? 0 : _world.Clock().targetFrameRate;
    if (fps <= 0) return;  // vsync paces the frames
    double budget = 1.0 / fps;
    double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - _frameStart).count();
    if (spent < budget * 0.9) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
}

}  // namespace engine
