#pragma once
// The sound device through SDL_mixer. Every voice owns one mixer channel, which plays a silent carrier
// chunk in a loop; an effect on the channel replaces the carrier's silence with the voice's clip,
// resampled on the fly. So a pitch change (the engine loop follows the rover's speed) is one atomic
// store, smooth and without copies, and the channel still gives pause and halt. The effect does not
// leave the voice in its channel: it adds it, at the voice's volume, to the master limiter, which writes
// the whole mix into the device's buffer after every channel has played, so the sum never clips.
// A streamed clip (music) plays from a ClipStream that the feeder thread keeps filled from its file.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/master_limiter.h"
#include "engine/audio/stream_feeder.h"
#include "engine/audio/voice_stream.h"

struct Mix_Chunk;

namespace engine {

class AudioClip;

class MixerOutput {
public:
    static MixerOutput& Instance();

    // Starts SDL's audio subsystem and opens the device (44100 Hz, stereo, signed 16-bit). False, with
    // the reason in the log, when there is no device.
    bool Open();
    void Close();
    bool isOpen() const { return _open; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }

    // Decodes a WAV or OGG file into the device's rate and sample format: interleaved signed 16-bit
    // frames of `channels`. A WAV keeps its own channels up to the device's (a mono file stays mono,
    // half the memory, and a voice feeds it to every side); anything else gets the device's channels.
    bool Decode(const std::string& file, std::vector<std::int16_t>& samples, int& channels) const;

    // Plays `clip` on the voice's channel from its start; `step` is clip frames per device frame.
    void Start(int voice, const AudioClip& clip, float step, bool loop, int volume);
    void Halt(int voice);
    void SetPaused(int voice, bool paused);
    void SetVolume(int voice, int volume);  // 0 to 128
    void SetStep(int voice, float step) { _streams[voice].SetStep(step); }
    void SetLoop(int voice, bool loop) { _streams[voice].SetLoop(loop); }
    bool Finished(int voice) const { return _streams[voice].finished(); }
    // The channel still runs (playing or paused) in SDL_mixer.
    bool ChannelBusy(int voice) const;

    // Device frames mixed since the device opened: the sound clock a scripted run can follow.
    long long playedFrames() const { return _playedFrames.load(std::memory_order_acquire); }
    // Every start is logged with the device frame it begins at (a capture's listening check finds each
    // sound where it should be).
    void SetTraceStarts(bool trace) { _traceStarts = trace; }
    // Frames of streamed clips that the mixer thread read itself because the feeder had not yet, over
    // the streams that have ended since the device opened (logged when it closes).
    long long lateStreamFrames() const { return _lateStreamFrames; }

private:
    static void RenderEffect(int channel, void* stream, int length, void* voice);
    static void RenderMaster(void* self, std::uint8_t* stream, int length);
    // Lets go of the voice's samples or stream; only while its channel is halted.
    void Release(int voice);

    bool _open = false;
    int _frequency = 44100;
    int _channels = 2;
    std::vector<std::int16_t> _carrierSamples;
    Mix_Chunk* _carrier = nullptr;
    std::array<VoiceStream, kAudioVoices> _streams;
    // The samples each voice reads, held until the voice is halted or starts another clip.
    std::array<ClipSamples, kAudioVoices> _held;
    std::array<std::shared_ptr<ClipStream>, kAudioVoices> _heldStreams;
    StreamFeeder _feeder;
    long long _lateStreamFrames = 0;
    // Written by the main thread, read by the mixer thread: 0 to 128.
    std::array<std::atomic<int>, kAudioVoices> _volumes{};
    // Mixer thread only: how many frames each voice has added to the current block.
    std::array<int, kAudioVoices> _blockOffsets{};
    MasterLimiter _limiter;
    std::atomic<long long> _playedFrames{0};
    std::atomic<bool> _ready{false};  // the master pass may use the limiter
    bool _traceStarts = false;
};

}  // namespace engine
