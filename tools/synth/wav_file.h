#pragma once
// 16-bit PCM WAV files: the plainest format every audio back end of the game reads without a decoder.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/synth/audio_buffer.h"

namespace synth {

// The complete file image: a 44-byte RIFF header ("RIFF", "WAVE", "fmt " with PCM, one channel,
// kSampleRate, 16 bits, then "data"), followed by the samples as little-endian int16. Samples are
// clamped to full scale first, so an overshoot saturates instead of wrapping round to the other sign.
std::vector<std::uint8_t> EncodeWav(const AudioBuffer& buffer);

// Writes EncodeWav(buffer) to `path`; false (with nothing guaranteed about the file) on an I/O error.
bool WriteWav(const std::string& path, const AudioBuffer& buffer);

// The int16 value a float sample is stored as.
std::int16_t ToPcm16(float sample);

}  // namespace synth
