#include "engine/audio/voice_stream.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VoiceStream::Reset(const std::int16_t* samples, std::uint32_t frames, int channels, float step,
                        bool loop) {
    _samples = samples;
    _frames = samples ? frames : 0;
    _channels = std::max(channels, 1);
    _cursor = 0;
    _step.store(step, std::memory_order_relaxed);
    _loop.store(loop, std::memory_order_relaxed);
    _finished.store(_frames == 0, std::memory_order_release);
}

void VoiceStream::Render(std::int16_t* out, int frames, int outChannels) {
    const double step = std::max(0.0f, _step.load(std::memory_order_relaxed));
    const bool loop = _loop.load(std::memory_order_relaxed);
    const double end = _frames;
    for (int f = 0; f < frames; ++f) {
        std::int16_t* frame = out + static_cast<std::ptrdiff_t>(f) * outChannels;
        if (_frames == 0 || (!loop && _cursor >= end)) {
            std::fill(frame, frame + outChannels, std::int16_t{0});
            if (_frames != 0) _finished.store(true, std::memory_order_release);
            continue;
        }
        if (loop && _cursor >= end) _cursor = std::fmod(_cursor, end);
        const auto i0 = static_cast<std::uint32_t>(_cursor);
        // The frame after the last one is the first again when looping, else the last held.
        const std::uint32_t i1 = i0 + 1 < _frames ? i0 + 1 : (loop ? 0 : i0);
        const float frac = static_cast<float>(_cursor - i0);
        const std::int16_t* a = _samples + static_cast<std::ptrdiff_t>(i0) * _channels;
        const std::int16_t* b = _samples + static_cast<std::ptrdiff_t>(i1) * _channels;
        for (int c = 0; c < outChannels; ++c) {
            const int source = std::min(c, _channels - 1);
            const float value = a[source] + (b[source] - a[source]) * frac;
            frame[c] = static_cast<std::int16_t>(std::lround(value));
        }
        _cursor += step;
    }
}

}  // namespace engine
