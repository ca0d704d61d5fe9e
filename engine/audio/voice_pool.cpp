/*
 * Keeps the table of playing voices and mirrors it to MixerOutput. A voice is free (no clip),
 * active, or draining: inactive, but holding its clip until the mixer is done with it. Start turns
 * a free or draining slot active, Release ends it, and Advance moves the positions, ends voices
 * that ran out and later frees the drained ones. Handles carry a serial, so one that outlives its
 * sound matches nothing.
 */
#include "engine/audio/voice_pool.h"

#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer_output.h"
#include "engine/core/log.h"

namespace engine {

VoicePool& VoicePool::Instance() {
    static VoicePool pool;
    return pool;
}

int VoicePool::ChooseSlot() const {
    // A free voice whose channel has gone quiet first; else one whose clip is logically over but
    // whose last samples may still be in the device's buffer.
    int draining = -1;
    for (int i = 0; i < kAudioVoices; ++i) {
        if (_voices[i].active) continue;
        if (!_voices[i].clip) return i;
        if (draining < 0) draining = i;
    }
    return draining;
}

// Clip frames per device frame: a 22050 Hz clip on a 44100 Hz device at pitch 1.5 gives 1.5 *
// 22050 / 44100 = 0.75. Without a device the pitch alone is returned.
float VoicePool::Step(const Voice& voice, float pitch) const {
    auto& output = MixerOutput::Instance();
    if (!output.isOpen() || output.frequency() <= 0) return pitch;
    return pitch * static_cast<float>(voice.clip->frequency()) / static_cast<float>(output.frequency());
}

// Source, per-voice and listener volumes multiply before rounding to SDL_mixer's 0 to 128: 0.5 *
// 0.5 * 1 gives 32. A product above 1 is clamped to 128.
int VoicePool::MixerVolume(const Voice& voice) const {
    const float volume = voice.owner->effectiveVolume() * voice.volumeScale * AudioListener::volume();
    return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

VoiceHandle VoicePool::Start(const AudioSource& owner, const AudioClipPtr& clip, bool oneShot,
                             float volumeScale) {
    if (!clip) return {};
    const int slot = ChooseSlot();
    if (slot < 0) {
        // Stays quiet after the first drop until Release clears the flag, so a burst of sounds
        // logs one line.
        if (!_warnedFull)
            Log::Warning("Audio: all ", kAudioVoices, " voices are busy; ", clip->path(), " is dropped");
        _warnedFull = true;
        return {};
    }
    Voice& v = _voices[slot];
    // The mixer thread may still read a draining clip: halt the channel before letting the clip go.
    MixerOutput::Instance().Halt(slot);
    v.owner = &owner;
    v.clip = clip;
    v.active = true;
    v.oneShot = oneShot;
    v.paused = false;
    v.position = 0;
    v.volumeScale = std::max(0.0f, volumeScale);
    // A new serial for each start makes older handles to this slot stale, even though their index
    // still fits.
    v.serial = ++_nextSerial;
    // MixerVolume reads the owner and the scale, and Step below reads the clip, so those fields
    // must be set before this point.
    v.appliedVolume = MixerVolume(v);
    MixerOutput::Instance().Start(slot, *clip, Step(v, owner.pitch()), !oneShot && owner.loop,
                                  v.appliedVolume);
    return {slot, v.serial};
}

// With haltNow false and a device open, the clip stays set on an inactive voice. That combination
// is the draining state which ChooseSlot and Advance look for.
void VoicePool::Release(int index, bool haltNow) {
    Voice& v = _voices[index];
    v.active = false;
    v.owner = nullptr;
    _warnedFull = false;
    // A clip that ran out on the audio clock may still have samples in the device's buffer: its
    // channel drains (and keeps the clip) until the mixer has played it out. A stopped one halts now.
    if (haltNow || !MixerOutput::Instance().isOpen()) {
        MixerOutput::Instance().Halt(index);
        v.clip.reset();
    }
}

// Returns null for a default handle (index -1), an ended voice, or a slot since reused under
// another serial. The public calls that take a handle rely on this.
const VoicePool::Voice* VoicePool::Find(VoiceHandle handle) const {
    if (handle.index < 0 || handle.index >= kAudioVoices) return nullptr;
    const Voice& v = _voices[handle.index];
    return v.active && v.serial == handle.serial ? &v : nullptr;
}

void VoicePool::Stop(VoiceHandle handle) {
    if (Find(handle)) Release(handle.index, true);
}

// Voices hold a bare pointer to their owner, and Advance reads pitch, loop and volume through it,
// so a source must be stopped here before it is destroyed.
void VoicePool::StopOwner(const AudioSource& owner) {
    for (int i = 0; i < kAudioVoices; ++i) {
        if (_voices[i].active && _voices[i].owner == &owner) Release(i, true);
    }
}

void VoicePool::PauseOwner(const AudioSource& owner, bool paused) {
    for (int i = 0; i < kAudioVoices; ++i) {
        Voice& v = _voices[i];
        if (!v.active || v.owner != &owner || v.paused == paused) continue;
        v.paused = paused;
        MixerOutput::Instance().SetPaused(i, paused);
    }
}

bool VoicePool::IsActive(VoiceHandle handle) const {
    return Find(handle) != nullptr;
}

double VoicePool::Position(VoiceHandle handle) const {
    const Voice* v = Find(handle);
    return v ? v->position : 0.0;
}

int VoicePool::CountOneShots(const AudioSource& owner) const {
    int n = 0;
    for (const Voice& v : _voices) n += v.active && v.oneShot && v.owner == &owner;
    return n;
}

int VoicePool::ActiveCount() const {
    int n = 0;
    for (const Voice& v : _voices) n += v.active;
    return n;
}

void VoicePool::Advance(float seconds) {
    auto& output = MixerOutput::Instance();
    for (int i = 0; i < kAudioVoices; ++i) {
        Voice& v = _voices[i];
        if (!v.active) {
            // A draining clip is let go once the stream has reported its end or the channel no
            // longer runs. The halt comes first, because the mixer thread may still be reading the
            // samples.
            if (v.clip && (output.Finished(i) || !output.ChannelBusy(i))) {
                output.Halt(i);
                v.clip.reset();
            }
            continue;
        }
        const float pitch = v.owner->pitch();
        const bool loop = !v.oneShot && v.owner->loop;
        const double length = v.clip->length();
        if (!v.paused) {
            // Position counts clip seconds, not real ones: 0.02 s at pitch 1.5 adds 0.03.
            v.position += static_cast<double>(seconds) * pitch;
            if (loop && length > 0) {
                // Keeps the overshoot, so the loop stays in time: 2.01 in a 2 s clip becomes 0.01.
                // The length check avoids fmod by zero.
                v.position = std::fmod(v.position, length);
            } else if (!loop && v.position >= length) {
                // Skips the updates below, since Release has cleared the owner they read.
                Release(i, false);
                continue;
            }
        }
        // Runs for paused voices too, so they resume with the current volume.
        const int volume = MixerVolume(v);
        if (volume != v.appliedVolume) {
            output.SetVolume(i, volume);
            v.appliedVolume = volume;
        }
        if (output.isOpen()) {
            output.SetStep(i, Step(v, pitch));
            output.SetLoop(i, loop);
        }
    }
}

void VoicePool::StopAll() {
    for (int i = 0; i < kAudioVoices; ++i) {
        if (_voices[i].active) Release(i, true);
    }
}

}  // namespace engine
