#pragma once
// The audio device: SDL_mixer in a window; silent in headless mode, where sources still keep their play
// state and timing so behaviour can be tested.
namespace engine {

class AudioSystem {
public:
    static void Init(bool silent);
    static void Shutdown();
    static bool silent();
    // Advances play positions (the silent backend's clock).
    static void Update(float realDeltaTime);
};

}  // namespace engine
