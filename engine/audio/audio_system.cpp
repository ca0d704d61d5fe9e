/*
 * Switches between the sound device and silent play, and passes real time on to the VoicePool.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_output.h"
#include "engine/audio/voice_pool.h"

namespace engine {

void AudioSystem::Init(bool silent) {
    auto& output = MixerOutput::Instance();
    // Going silent closes an open device first; Shutdown then clears the clip cache itself.
    if (silent && output.isOpen()) Shutdown();
    // Read after that possible Shutdown, so the check below fires only when Open really opened a
    // closed device.
    const bool wasOpen = output.isOpen();
    if (!silent) output.Open();
    // Clips decoded for one backend are no use to the other.
    if (output.isOpen() != wasOpen) AudioClip::ClearCache();
}

void AudioSystem::Shutdown() {
    // Runs without a device too, because voices also exist in silent mode.
    VoicePool::Instance().StopAll();
    auto& output = MixerOutput::Instance();
    if (output.isOpen()) {
        output.Close();
        AudioClip::ClearCache();
    }
}

bool AudioSystem::silent() {
    return !MixerOutput::Instance().isOpen();
}

void AudioSystem::Update(float realDeltaTime) {
    VoicePool::Instance().Advance(realDeltaTime);
}

long long AudioSystem::PlayedFrames() {
    return MixerOutput::Instance().isOpen() ? MixerOutput::Instance().playedFrames() : 0;
}

int AudioSystem::Frequency() {
    return MixerOutput::Instance().frequency();
}

void AudioSystem::TraceStarts(bool trace) {
    MixerOutput::Instance().SetTraceStarts(trace);
}

}  // namespace engine
