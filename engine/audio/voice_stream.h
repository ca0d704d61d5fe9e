#pragma once
// What the mixer thread reads to play one voice: a clip's frames (in memory, or from a ClipStream's ring
// for a streamed clip), a resampling step (the pitch) and a loop flag. The main thread sets the clip
// while the voice's mixer channel is halted and changes the step and the loop flag at any time; only the
// mixer thread moves the cursor.
#include <atomic>
#include <cstdint>

namespace engine {

class ClipStream;

// Voices are mixer channels one to one.
constexpr int kAudioVoices = 32;

class VoiceStream {
public:
    // Starts reading a clip from its first frame. Only while no mixer thread renders this voice.
    void Reset(const std::int16_t* samples, std::uint32_t frames, int channels, float step, bool loop);
    // The same for a streamed clip, which the caller keeps alive while the voice may render it.
    void Reset(ClipStream* stream, float step, bool loop);

    void SetStep(float step) { _step.store(step, std::memory_order_relaxed); }
    void SetLoop(bool loop) { _loop.store(loop, std::memory_order_relaxed); }
    // The clip has been played to its end (never for a looping voice).
    bool finished() const { return _finished.load(std::memory_order_acquire); }

    // Writes `frames` interleaved frames of `outChannels` channels, resampled from the clip with linear
    // interpolation, and silence past the end of a clip that does not loop. A mono clip feeds every
    // output channel.
    void Render(std::int16_t* out, int frames, int outChannels);

private:
    const std::int16_t* _samples = nullptr;
    ClipStream* _stream = nullptr;
    std::uint32_t _frames = 0;
    int _channels = 1;
    double _cursor = 0;           // in clip frames, fractional
    std::uint64_t _lap = 0;       // a streamed clip's frame 0 of this time round, in its endless sequence
    std::uint64_t _readable = 0;  // the streamed frames before this are in its ring
    std::atomic<float> _step{1};
    std::atomic<bool> _loop{false};
    std::atomic<bool> _finished{true};
};

}  // namespace engine
