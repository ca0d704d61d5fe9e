/*
 * Turns an object's play, pause and stop requests into calls on the shared VoicePool. Play keeps a
 * handle to the clip's voice, while one-shots are started without keeping one, so pausing,
 * stopping and destruction reach them through their owner. The _paused flag covers both kinds at
 * once.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

VR_REGISTER_COMPONENT(AudioSource);

AudioSource::~AudioSource() {
    VoicePool::Instance().StopOwner(*this);
}

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", clip);
    v("volume", _volume);
    v("pitch", _pitch);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("mute", mute);
    v("gain", gain);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}
void AudioSource::SetPitch(float pitch) {
    _pitch = std::max(pitch, 0.0f);
}

void AudioSource::Awake() {
    // Designer values come straight from the file; hold them to the same limits as the setters.
    SetVolume(_volume);
    SetPitch(_pitch);
    // gain is a plain field without a setter, so its range is applied here, once the loaded values
    // are in.
    gain = std::clamp(gain, 0.0f, 1.0f);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    auto& pool = VoicePool::Instance();
    // Ends only the clip's previous voice; one-shots play on. It comes before the unpausing below,
    // so the old clip is not resumed first.
    pool.Stop(_voice);
    if (_paused) {
        pool.PauseOwner(*this, false);
        _paused = false;
    }
    // Without a clip the handle becomes empty, so it no longer refers to the voice just stopped.
    _voice = clip ? pool.Start(*this, clip, false, 1) : VoiceHandle{};
}

void AudioSource::Stop() {
    VoicePool::Instance().StopOwner(*this);
    _voice = {};
    _paused = false;
}

void AudioSource::Pause() {
    VoicePool::Instance().PauseOwner(*this, true);
    _paused = true;
}

void AudioSource::UnPause() {
    VoicePool::Instance().PauseOwner(*this, false);
    _paused = false;
}

bool AudioSource::isPlaying() const {
    return !_paused && VoicePool::Instance().IsActive(_voice);
}

float AudioSource::time() const {
    return static_cast<float>(VoicePool::Instance().Position(_voice));
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot was called without a clip on ", gameObject().name());
        return;
    }
    // The returned handle is dropped, so time() and isPlaying() never reflect one-shots.
    VoicePool::Instance().Start(*this, oneShot, true, volumeScale);
}

int AudioSource::playingOneShots() const {
    return VoicePool::Instance().CountOneShots(*this);
}

}  // namespace engine
