#pragma once
// The listener's master volume: scales every voice on top of its source's own volume.
namespace engine {

class AudioListener {
public:
    static float volume();
    // Clamped to 0..1.
    static void SetVolume(float volume);
};

}  // namespace engine
