#pragma once
// The frame loop: window events, the automation, the world's update, drawing, the preference store's
// periodic save and pacing, until the window closes, the frame limit is reached or the script ends it.
#include <chrono>

#include "engine/host/automation.h"
#include "engine/host/host_options.h"
#include "engine/host/platform_session.h"

namespace engine {

class Renderer;
class World;

class FrameLoop {
public:
    FrameLoop(const HostOptions& options, PlatformSession& platform, World& world, Renderer& renderer,
              Automation& automation);
    // Runs frames until the run ends; sends the app-quit notification and returns the exit code.
    int Run();

private:
    bool PollEvents();  // false when the window was closed
    // Minimised or out of focus: the world hears it went to the background (and the preferences
    // are written); back in front, that it came back.
    void NoticeAway();
    double FrameTime(long frame);
    void SavePrefsWhenDue();
    void Pace() const;
    void FollowSoundClock(long frame);

    const HostOptions& _options;
    PlatformSession& _platform;
    World& _world;
    Renderer& _renderer;
    Automation& _automation;
    bool _paused = false;  // the game was told it went to the background
    bool _minimized = false;
    bool _focused = true;
    double _lastPrefsSave = 0;
    std::chrono::steady_clock::time_point _frameStart;
    long long _soundStart = -1;  // the sound clock when the first frame began
    double _soundLead = 0;       // the most the sound ran ahead of the frames, in seconds
    bool _soundStalled = false;
};

}  // namespace engine
