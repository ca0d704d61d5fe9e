#pragma once
// The playing length of a sound file, read without a sound device (the silent backend's clock).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Seconds of sound in a WAV or Ogg Vorbis file; nothing when the file cannot be read or understood.
std::optional<float> SoundFileLength(const std::string& file);
// The same for Ogg Vorbis bytes already in memory: the last page's granule position (the number of
// decoded frames) divided by the sample rate of the identification header.
std::optional<float> OggVorbisLength(std::string_view bytes);

}  // namespace engine
