#include "engine/audio/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {
namespace {
constexpr int kFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kCarrierFrames = 4096;
// The largest block the device may ask for at once; the limiter's sum is this long.
constexpr int kMaxBlockFrames = 16384;
}  // namespace

MixerOutput& MixerOutput::Instance() {
    static MixerOutput output;
    return output;
}

bool MixerOutput::Open() {
    if (_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no sound device (", SDL_GetError(), "); playing silently");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);  // OGG may also be built in; a failure here only matters for OGG files
    // The master pass counts every block the device mixes from its first, so the sound clock follows
    // the device's output (a capture of it may start with a few blocks of silence more, written while
    // the device opens); until the limiter is set up it only counts.
    _ready.store(false, std::memory_order_release);
    _playedFrames.store(0, std::memory_order_release);
    Mix_SetPostMix(&MixerOutput::RenderMaster, this);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kDeviceChannels, kBufferFrames) != 0) {
        Log::Warning("Audio: the sound device could not be opened (", Mix_GetError(), "); playing silently");
        Mix_SetPostMix(nullptr, nullptr);
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&_frequency, &format, &_channels);
    if (format != AUDIO_S16SYS || _channels < 1) {
        Log::Warning("Audio: the sound device runs an unexpected format; playing silently");
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kAudioVoices);
    _limiter.Resize(kMaxBlockFrames, _channels, _frequency);
    _blockOffsets.fill(0);
    _ready.store(true, std::memory_order_release);
    _carrierSamples.assign(static_cast<size_t>(kCarrierFrames) * _channels, 0);
    _carrier = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(_carrierSamples.data()),
                                 static_cast<Uint32>(_carrierSamples.size() * sizeof(std::int16_t)));
    _open = _carrier != nullptr;
    if (!_open) {
        Log::Warning("Audio: ", Mix_GetError(), "; playing silently");
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _lateStreamFrames = 0;
    _feeder.Start();
    Log::Info("Audio: ", _frequency, " Hz, ", _channels, " channels, ", kAudioVoices, " voices (",
              SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", ")");
    return true;
}

void MixerOutput::Close() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    for (int voice = 0; voice < kAudioVoices; ++voice) Release(voice);
    _feeder.Stop();
    if (_lateStreamFrames > 0)
        Log::Info("Audio: the mixer read ", _lateStreamFrames,
                  " frames of streamed sound itself (the feeder was late)");
    Mix_SetPostMix(nullptr, nullptr);
    Mix_FreeChunk(_carrier);
    _carrier = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _carrierSamples.clear();
    _open = false;
}

namespace {
// A WAV file converted by SDL to `frequency` Hz, signed 16-bit, at most `maxChannels` channels (its own
// count when it has no more). False when the file is no WAV SDL reads.
bool DecodeWav(const std::string& file, int frequency, int maxChannels, std::vector<std::int16_t>& samples,
               int& channels) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1, &spec, &data, &length)) return false;
    channels = std::clamp<int>(spec.channels, 1, maxChannels);
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                        static_cast<Uint8>(channels), frequency);
    bool ok = built >= 0;
    if (ok && built == 0) {
        samples.resize(length / sizeof(std::int16_t));
        std::memcpy(samples.data(), data, samples.size() * sizeof(std::int16_t));
    } else if (ok) {
        // SDL converts in place in a buffer len_mult times the file's bytes.
        std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
        std::memcpy(buffer.data(), data, length);
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        ok = SDL_ConvertAudio(&cvt) == 0;
        if (ok) {
            samples.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(std::int16_t));
            std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
        }
    }
    SDL_FreeWAV(data);
    return ok;
}
}  // namespace

bool MixerOutput::Decode(const std::string& file, std::vector<std::int16_t>& samples, int& channels) const {
    if (!_open) return false;
    if (DecodeWav(file, _frequency, _channels, samples, channels)) return true;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk) return false;
    channels = _channels;
    samples.resize(chunk->alen / sizeof(std::int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    return true;
}

void MixerOutput::Release(int voice) {
    _held[voice].reset();
    if (_heldStreams[voice]) {
        _lateStreamFrames += static_cast<long long>(_heldStreams[voice]->lateFrames());
        _feeder.Set(voice, nullptr);
        _heldStreams[voice].reset();
    }
}

void MixerOutput::Start(int voice, const AudioClip& clip, float step, bool loop, int volume) {
    if (!_open) return;
    ClipSamples samples;
    std::shared_ptr<ClipStream> stream;
    if (const StreamFormat* format = clip.stream()) {
        // A file opened, the first frames read: little for the main thread.
        stream = ClipStream::Open(*format);
        if (!stream)
            Log::Warning("The sound \"", clip.path(), "\" could not be opened again: ", SDL_GetError());
    } else {
        samples = clip.Samples();
    }
    // Halting first guarantees that the mixer thread no longer reads the stream being reset, nor the
    // samples let go here.
    Mix_HaltChannel(voice);
    Release(voice);
    if (stream) {
        _streams[voice].Reset(stream.get(), step, loop);
        _heldStreams[voice] = stream;
        _feeder.Set(voice, std::move(stream));
    } else {
        _held[voice] = std::move(samples);
        _streams[voice].Reset(_held[voice] ? _held[voice]->data() : nullptr, _held[voice] ? clip.frames() : 0,
                              clip.channels(), step, loop);
    }
    _volumes[voice].store(std::clamp(volume, 0, MIX_MAX_VOLUME), std::memory_order_relaxed);
    if (Mix_PlayChannel(voice, _carrier, -1) < 0 ||
        Mix_RegisterEffect(voice, &MixerOutput::RenderEffect, nullptr, &_streams[voice]) == 0) {
        Log::Warning("Audio: ", clip.path(), " could not be played: ", Mix_GetError());
        Mix_HaltChannel(voice);
    } else if (_traceStarts) {
        // The next block the device mixes begins at the frames played so far: the clip's first frame.
        Log::Info("Audio: ", clip.path(), " starts at sound frame ", playedFrames(), ", step ", step);
    }
}

void MixerOutput::Halt(int voice) {
    if (!_open) return;
    Mix_HaltChannel(voice);
    Release(voice);
}

void MixerOutput::SetPaused(int voice, bool paused) {
    if (!_open) return;
    // SDL_mixer marks a paused channel with the time of the pause, and time 0 reads as not paused: a
    // pause within SDL's first millisecond would not hold.
    if (paused && SDL_GetTicks() == 0) SDL_Delay(1);
    if (paused)
        Mix_Pause(voice);
    else
        Mix_Resume(voice);
}

void MixerOutput::SetVolume(int voice, int volume) {
    _volumes[voice].store(std::clamp(volume, 0, MIX_MAX_VOLUME), std::memory_order_relaxed);
}

bool MixerOutput::ChannelBusy(int voice) const {
    return _open && Mix_Playing(voice) != 0;
}

void MixerOutput::RenderEffect(int channel, void* stream, int length, void* voice) {
    auto& output = Instance();
    const int frameBytes = static_cast<int>(sizeof(std::int16_t)) * output._channels;
    const int frames = length / frameBytes;
    auto* samples = static_cast<std::int16_t*>(stream);
    static_cast<VoiceStream*>(voice)->Render(samples, frames, output._channels);
    // A looping carrier may reach its end inside a block: the mixer then calls the effect again for the
    // rest of the block, so each voice keeps its own place in the block.
    if (channel >= 0 && channel < kAudioVoices) {
        const float gain = static_cast<float>(output._volumes[channel].load(std::memory_order_relaxed)) /
                           static_cast<float>(MIX_MAX_VOLUME);
        output._limiter.Accumulate(samples, output._blockOffsets[channel], frames, gain);
        output._blockOffsets[channel] += frames;
    }
    std::memset(stream, 0, static_cast<size_t>(length));
}

void MixerOutput::RenderMaster(void* self, std::uint8_t* stream, int length) {
    auto& output = *static_cast<MixerOutput*>(self);
    if (!output._ready.load(std::memory_order_acquire)) {
        // The device's first blocks, before anything can play: silence, counted.
        std::memset(stream, 0, static_cast<size_t>(length));
        output._playedFrames.fetch_add(length / (static_cast<int>(sizeof(std::int16_t)) * kDeviceChannels),
                                       std::memory_order_acq_rel);
        return;
    }
    const int frameBytes = static_cast<int>(sizeof(std::int16_t)) * output._channels;
    output._limiter.Render(reinterpret_cast<std::int16_t*>(stream), length / frameBytes);
    output._blockOffsets.fill(0);
    output._playedFrames.fetch_add(length / frameBytes, std::memory_order_acq_rel);
}

}  // namespace engine
