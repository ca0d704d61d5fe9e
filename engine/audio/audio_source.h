#pragma once
// A sound player on an object. Scene and template fields:
//     {"type": "AudioSource", "clip": "sounds/engine_loop.wav", "volume": 0.8, "gain": 0.5, "pitch": 1,
//      "loop": true, "playOnAwake": false, "mute": false}
// `volume` is what the game sets (the player's volume settings, fades); `gain` is the designer's level
// of this source in the mix (music under the effects), applied on top of it.
// Play() plays `clip` from its start; PlayOneShot() plays any clip once on top of whatever the source
// plays (many may overlap). Volume, pitch, mute and loop may change while playing and take effect at the
// next audio update; a new `clip` takes effect at the next Play. One-shots follow the source's volume,
// mute and pitch, never loop, and end after their length / pitch. Deactivating the object or disabling
// the source stops it. Play state is kept on real time by AudioSystem::Update, also without a device.
#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_pool.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
    VR_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` each time the source becomes active
    bool mute = false;
    float gain = 1;  // the source's level in the mix, 0 to 1

    void Fields(FieldVisitor& v) override;

    float volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);  // speed and pitch together; 1 is the clip as recorded, never below 0

    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause (or Play from the start) goes on.
    void Pause();
    void UnPause();
    bool isPlaying() const;  // the clip started by Play, not paused and not yet over
    bool isPaused() const { return _paused; }
    // Seconds into the clip started by Play (0 when it is not playing).
    float time() const;

    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    int playingOneShots() const;

    // What the mixer applies: volume times gain, or 0 when muted.
    float effectiveVolume() const { return mute ? 0.0f : _volume * gain; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _volume = 1;
    float _pitch = 1;
    bool _paused = false;
    VoiceHandle _voice;
};

}  // namespace engine
