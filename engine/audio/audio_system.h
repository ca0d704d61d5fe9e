#pragma once
// The audio device: SDL_mixer in a window; silent in headless mode, where sources still keep their play
// state and timing so behaviour can be tested.
namespace engine {

class AudioSystem {
public:
    // Opens the sound device unless `silent`; without a device the game plays silently.
    static void Init(bool silent);
    // Stops every voice and closes the device.
    static void Shutdown();
    static bool silent();
    // Advances play positions on real time (pausing the game does not stop sounds), ends clips that
    // are over and hands volume and pitch changes to the mixer.
    static void Update(float realDeltaTime);

    // The sound clock: device frames mixed since the device opened (0 when silent) at frequency().
    static long long PlayedFrames();
    static int Frequency();
    // Logs every sound's start with the device frame it begins at.
    static void TraceStarts(bool trace);
};

}  // namespace engine
