#pragma once
// A sound loaded by resource path ("sounds/engine_loop.wav"; WAV or OGG), decoded once and shared.
// With a sound device the clip holds its samples at the device's rate and sample format, in the file's
// own channels when the device has as many (a mono sound stays mono); the silent backend only
// reads the clip's length from the file, which is all that play timing needs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    AudioClip(std::string path, float lengthSeconds, int frequency, int channels,
              std::vector<std::int16_t> samples);

    const std::string& path() const { return _path; }
    float length() const { return _length; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    // Interleaved signed 16-bit frames; empty when the silent backend loaded the clip.
    const std::vector<std::int16_t>& samples() const { return _samples; }
    std::uint32_t frames() const {
        return _channels > 0 ? static_cast<std::uint32_t>(_samples.size() / static_cast<size_t>(_channels))
                             : 0;
    }

    // Loads (once) the sound at a resource path. Missing or undecodable: null and an error in the log,
    // so a designer's typo costs a sound, not the game.
    static AudioClipPtr Load(const std::string& resourcePath);
    // Forgets loaded clips (the backend changed, so later loads decode for the new one). Clips still
    // held elsewhere stay valid.
    static void ClearCache();

private:
    std::string _path;
    float _length;
    int _frequency;
    int _channels;
    std::vector<std::int16_t> _samples;
};

// Designer fields hold clips as resource paths: "clip": "sounds/engine_loop.wav" (null or "" for none).
template <>
struct FieldCodec<AudioClipPtr> {
    static void Read(const nlohmann::json& j, AudioClipPtr& v, LoadContext& c, const std::string& p);
};

}  // namespace engine
