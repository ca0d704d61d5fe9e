#pragma once
// A sound loaded by resource path ("sounds/engine_loop.wav"; WAV or OGG), decoded once and shared.
// With a sound device the clip holds its samples at the device's rate and sample format, in the file's
// own channels when the device has as many (a mono sound stays mono); the silent backend only
// reads the clip's length from the file, which is all that play timing needs. A long WAV at the device's
// rate (a music track) is not decoded at all: its header is read, and a voice streams it from the file
// (see ClipStream).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/clip_stream.h"
#include "engine/core/fields.h"

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;
using ClipSamples = std::shared_ptr<const std::vector<std::int16_t>>;

class AudioClip {
public:
    // A clip this long or longer (a music track) streams from its file where it can; one that cannot
    // (an OGG, a WAV at another rate) lets its samples go once nothing plays or holds them, and decodes
    // them again when it is played next: a menu track and two level tracks decoded at once would take
    // more memory than a whole level's pictures.
    static constexpr float kLetGoSeconds = 20;

    AudioClip(std::string path, std::string file, float lengthSeconds, int frequency, int channels,
              std::vector<std::int16_t> samples);
    // A clip streamed from its file.
    AudioClip(std::string path, StreamFormat stream);

    const std::string& path() const { return _path; }
    float length() const { return _length; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    std::uint32_t frames() const { return _frames; }
    // Interleaved signed 16-bit frames; empty when the silent backend loaded the clip. A long clip
    // whose samples were let go (or a streamed one) decodes them here (the caller holds them while it
    // needs them); null if that fails. Main thread only.
    ClipSamples Samples() const;
    // Whether the samples are in memory now.
    bool decoded() const { return _kept || !_shared.expired(); }
    // A voice plays this clip from its file; null for a clip played from memory.
    const StreamFormat* stream() const { return _stream ? &*_stream : nullptr; }
    // What a voice will need to start this clip, made ready ahead (a track when its scene loads, while
    // the loader covers the screen): the samples of a clip played from memory, nothing for a streamed
    // one, which only opens its file when it starts. Main thread only.
    ClipSamples Preload() const { return _stream ? nullptr : Samples(); }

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
    std::optional<StreamFormat> _stream;
    ClipSamples _kept;                                               // a short clip's, for good
    mutable std::weak_ptr<const std::vector<std::int16_t>> _shared;  // a long clip's, while held
};

// Designer fields hold clips as resource paths: "clip": "sounds/engine_loop.wav" (null or "" for none).
template <>
struct FieldCodec<AudioClipPtr> {
    static void Read(const nlohmann::json& j, AudioClipPtr& v, LoadContext& c, const std::string& p);
};

}  // namespace engine
