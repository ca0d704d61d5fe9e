/*
 * Resamples one voice's clip into the mixer's block. Reset points it at samples in memory or at a
 * ClipStream, and Render then walks a fractional cursor, blending the two frames around it. For a
 * stream, cursor plus _lap gives a frame number that keeps rising across loops, which is how Need,
 * Frame and GiveBack are addressed.
 */
#include "engine/audio/voice_stream.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_stream.h"

namespace engine {

void VoiceStream::Reset(const std::int16_t* samples, std::uint32_t frames, int channels, float step,
                        bool loop) {
    _samples = samples;
    _stream = nullptr;
    _frames = samples ? frames : 0;
    _channels = std::max(channels, 1);
    _cursor = 0;
    _lap = 0;
    _readable = 0;
    _step.store(step, std::memory_order_relaxed);
    _loop.store(loop, std::memory_order_relaxed);
    // Null samples or zero frames count as finished from the start.
    _finished.store(_frames == 0, std::memory_order_release);
}

void VoiceStream::Reset(ClipStream* stream, float step, bool loop) {
    // Must come first, because the other Reset clears _stream and _frames.
    Reset(nullptr, 0, stream ? stream->channels() : 1, step, loop);
    _stream = stream;
    _frames = stream ? stream->frames() : 0;
    _finished.store(_frames == 0, std::memory_order_release);
}

void VoiceStream::Render(std::int16_t* out, int frames, int outChannels) {
    // Step and loop are read once per call, so a change takes effect with the next block. A
    // negative step becomes 0 and holds the cursor still.
    const double step = std::max(0.0f, _step.load(std::memory_order_relaxed));
    const bool loop = _loop.load(std::memory_order_relaxed);
    const double end = _frames;
    for (int f = 0; f < frames; ++f) {
        std::int16_t* frame = out + static_cast<std::ptrdiff_t>(f) * outChannels;
        if (_frames == 0 || (!loop && _cursor >= end)) {
            std::fill(frame, frame + outChannels, std::int16_t{0});
            // Set only when a frame past the end is asked for, so a clip that ends exactly with a
            // block is reported finished in the next one.
            if (_frames != 0) _finished.store(true, std::memory_order_release);
            continue;
        }
        if (loop && _cursor >= end) {
            // With 1000 frames and the cursor at 2500.5, _lap grows by 2000 and the cursor becomes
            // 500.5.
            _lap += static_cast<std::uint64_t>(_cursor / end) * _frames;
            _cursor = std::fmod(_cursor, end);
        }
        // At cursor 10.25 frames 10 and 11 are blended with frac 0.25, so samples 100 and 200 give
        // 125.
        const auto i0 = static_cast<std::uint32_t>(_cursor);
        // The frame after the last one is the first again when looping, else the last held.
        const std::uint32_t i1 = i0 + 1 < _frames ? i0 + 1 : (loop ? 0 : i0);
        const float frac = static_cast<float>(_cursor - i0);
        const std::int16_t* a;
        const std::int16_t* b;
        if (_stream) {
            // The next frame, wrapped or not, is the next of the endless sequence.
            const std::uint64_t first = _lap + i0;
            const std::uint64_t next = i1 == i0 ? first : first + 1;
            // Asks the stream only when the known range runs out, not for each frame. _readable is
            // 0 after Reset, so the first frame asks.
            if (next >= _readable) _readable = _stream->Need(first, next);
            a = _stream->Frame(first);
            b = _stream->Frame(next);
        } else {
            a = _samples + static_cast<std::ptrdiff_t>(i0) * _channels;
            b = _samples + static_cast<std::ptrdiff_t>(i1) * _channels;
        }
        for (int c = 0; c < outChannels; ++c) {
            // Output channels beyond the clip's own repeat its last one.
            const int source = std::min(c, _channels - 1);
            const float value = a[source] + (b[source] - a[source]) * frac;
            frame[c] = static_cast<std::int16_t>(std::lround(value));
        }
        _cursor += step;
    }
    // The frames before the cursor are done with: the feeder may fill their place.
    if (_stream && _frames != 0) _stream->GiveBack(_lap + static_cast<std::uint64_t>(_cursor));
}

}  // namespace engine
