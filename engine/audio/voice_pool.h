#pragma once
// Every sound that plays: a fixed set of voices, each the clip of an AudioSource's Play or one of its
// one-shots. The pool keeps each voice's play position on the audio clock (advanced by
// AudioSystem::Update, the same with a device and in silent mode) and, with a device, tells the mixer
// what to play. Nothing is allocated while sounds start and stop.
#include <array>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_stream.h"

namespace engine {

class AudioSource;

struct VoiceHandle {
    int index = -1;
    std::uint32_t serial = 0;
};

class VoicePool {
public:
    static VoicePool& Instance();

    // Starts `clip` for `owner`; an invalid handle (and one warning until a voice frees) when every
    // voice is busy.
    VoiceHandle Start(const AudioSource& owner, const AudioClipPtr& clip, bool oneShot, float volumeScale);
    void Stop(VoiceHandle handle);
    void StopOwner(const AudioSource& owner);
    void PauseOwner(const AudioSource& owner, bool paused);
    bool IsActive(VoiceHandle handle) const;
    double Position(VoiceHandle handle) const;
    int CountOneShots(const AudioSource& owner) const;
    int ActiveCount() const;

    // Moves every playing voice on by `seconds` × its pitch, ends the ones that reached their end and
    // hands volume, pitch and loop changes to the mixer.
    void Advance(float seconds);
    void StopAll();

private:
    struct Voice {
        const AudioSource* owner = nullptr;
        AudioClipPtr clip;
        bool active = false;
        bool oneShot = false;
        bool paused = false;
        double position = 0;  // seconds into the clip
        float volumeScale = 1;
        int appliedVolume = -1;
        std::uint32_t serial = 0;
    };
    const Voice* Find(VoiceHandle handle) const;
    void Release(int index, bool haltNow);
    int ChooseSlot() const;
    float Step(const Voice& voice, float pitch) const;
    int MixerVolume(const Voice& voice) const;

    std::array<Voice, kAudioVoices> _voices;
    std::uint32_t _nextSerial = 0;
    bool _warnedFull = false;
};

}  // namespace engine
