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
using ClipSamples = std::shared_ptr<const std::vector<std::int16_t>>;

class AudioClip {
public:
    // A clip this long or longer (a music track) lets its samples go once nothing plays or holds
    // them, and decodes them again when it is played next: a menu track and two level tracks decoded
    // at once would take more memory than a whole level's pictures.
    static constexpr float kLetGoSeconds = 20;

    AudioClip(std::string path, std::string file, float lengthSeconds, int frequency, int channels,
              std::vector<std::int16_t> samples);

    const std::string& path() const { return _path; }
    float length() const { return _length; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    std::uint32_t frames() const { return _frames; }
    // Interleaved signed 16-bit frames; empty when the silent backend loaded the clip. A long clip
    // whose samples were let go decodes them again here (the caller holds them while it needs them);
    // null if that fails. Main thread only.
    ClipSamples Samples() const;
    // Whether the samples are in memory now.
    bool decoded() const { return _kept || !_shared.expired(); }

    // Loads (once) the sound at a resource path. Missing or undecodable: null and an error in the log,
    // so a designer's typo costs a sound, not the game.
    static AudioClipPtr Load(const std::string& resourcePath);
    // Forgets loaded clips (the backend changed, so later loads decode for the new one). Clips still
    // held elsewhere stay valid.
    static void ClearCache();

private:
    std::string _path;
    std::string _file;  // where a clip that let its samples go reads them again
    float _length;
    int _frequency;
    int _channels;
    std::uint32_t _frames;
    ClipSamples _kept;                                               // a short clip's, for good
    mutable std::weak_ptr<const std::vector<std::int16_t>> _shared;  // a long clip's, while held
};

// Designer fields hold clips as resource paths: "clip": "sounds/engine_loop.wav" (null or "" for none).
template <>
struct FieldCodec<AudioClipPtr> {
    static void Read(const nlohmann::json& j, AudioClipPtr& v, LoadContext& c, const std::string& p);
};

}  // namespace engine
