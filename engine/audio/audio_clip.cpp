#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <map>

#include "engine/audio/mixer_output.h"
#include "engine/audio/sound_file_length.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {
namespace {
std::map<std::string, AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
    return cache;
}

AudioClipPtr Decode(const std::string& resourcePath, const std::string& file) {
    auto& output = MixerOutput::Instance();
    if (!output.isOpen()) {
        auto length = SoundFileLength(file);
        if (!length) return nullptr;
        return std::make_shared<AudioClip>(resourcePath, file, *length, 0, 0, std::vector<std::int16_t>{});
    }
    // A track long enough to let its samples go plays from its file when it can: it never takes the
    // memory of its whole length.
    if (auto stream = ClipStream::Probe(file, output.frequency(), output.channels());
        stream && static_cast<double>(stream->frames) / output.frequency() >= AudioClip::kLetGoSeconds) {
        return std::make_shared<AudioClip>(resourcePath, std::move(*stream));
    }
    std::vector<std::int16_t> samples;
    int channels = 0;
    if (!output.Decode(file, samples, channels)) return nullptr;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    // The length comes from the decoded frames, so play timing matches what the device plays.
    const float length = static_cast<float>(static_cast<double>(frames) / output.frequency());
    return std::make_shared<AudioClip>(resourcePath, file, length, output.frequency(), channels,
                                       std::move(samples));
}
}  // namespace

AudioClip::AudioClip(std::string path, std::string file, float lengthSeconds, int frequency, int channels,
                     std::vector<std::int16_t> samples)
    : _path(std::move(path)),
      _file(std::move(file)),
      _length(lengthSeconds),
      _frequency(frequency),
      _channels(channels),
      _frames(channels > 0 ? static_cast<std::uint32_t>(samples.size() / static_cast<size_t>(channels)) : 0) {
    auto decoded = std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
    if (_length < kLetGoSeconds || decoded->empty())
        _kept = std::move(decoded);
    else
        _shared = decoded;  // gone at the end of the load unless something holds it
}

AudioClip::AudioClip(std::string path, StreamFormat stream)
    : _path(std::move(path)),
      _file(stream.file),
      // As a decoded clip's: from its frames at the device's rate.
      _length(static_cast<float>(static_cast<double>(stream.frames) / stream.frequency)),
      _frequency(stream.frequency),
      _channels(stream.channels),
      _frames(stream.frames),
      _stream(std::move(stream)) {}

ClipSamples AudioClip::Samples() const {
    if (_kept) return _kept;
    if (ClipSamples held = _shared.lock()) return held;
    auto& output = MixerOutput::Instance();
    std::vector<std::int16_t> samples;
    int channels = 0;
    // The same frames as the first time, or nothing: a voice reads as many frames as the clip says.
    if (output.frequency() != _frequency || !output.Decode(_file, samples, channels) ||
        channels != _channels || samples.size() != size_t{_frames} * static_cast<size_t>(_channels)) {
        Log::Warning("The sound \"", _path, "\" could not be decoded again");
        return nullptr;
    }
    ClipSamples held = std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
    _shared = held;
    return held;
}

AudioClipPtr AudioClip::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto file = Resources::Resolve(resourcePath);
    if (!file) {
        Log::Error("No sound at \"", resourcePath, "\"");
        return nullptr;
    }
    AudioClipPtr clip = Decode(resourcePath, *file);
    if (!clip) {
        Log::Error("The sound \"", resourcePath, "\" could not be read: ", Mix_GetError());
        return nullptr;
    }
    cache.emplace(resourcePath, clip);
    return clip;
}

void AudioClip::ClearCache() {
    Cache().clear();
}

void FieldCodec<AudioClipPtr>::Read(const nlohmann::json& j, AudioClipPtr& v, LoadContext& c,
                                    const std::string& p) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) detail::WrongType(j, c, p, "a sound's resource path or null");
    const auto path = j.get<std::string>();
    v = path.empty() ? nullptr : AudioClip::Load(path);
}

}  // namespace engine
