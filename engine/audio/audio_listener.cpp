/*
 * Holds a single process-wide volume factor, which the setter keeps within 0 to 1.
 */
#include "engine/audio/audio_listener.h"

#include "engine/core/math.h"

namespace engine {
namespace {
float g_masterVolume = 1;
}

float AudioListener::volume() {
    return g_masterVolume;
}
void AudioListener::SetVolume(float volume) {
    g_masterVolume = Clamp01(volume);
}

}  // namespace engine
