/*
 * Builds a whole mono WAV image in memory, then writes it to disk in one go. The header goes first
 * and already holds the final sizes, so the data size is computed from the sample count before any
 * byte is appended.
 */
#include "tools/synth/wav_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace synth {
namespace {

constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::size_t kHeaderBytes = 44;

// Copies exactly four characters without the terminator, so a tag must have at least four; "fmt "
// needs its trailing space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Shifting emits the low byte first whatever the host's byte order.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xff));
}

}  // namespace

std::int16_t ToPcm16(float sample) {
    // Symmetric scaling by 32767 keeps +1 and -1 equally loud; -32768 is never produced.
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // Rounds to nearest, halves away from zero: 0.5 scales to 16383.5 and is stored as 16384.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

std::vector<std::uint8_t> EncodeWav(const AudioBuffer& buffer) {
    const auto dataBytes = static_cast<std::uint32_t>(buffer.Size() * kBlockAlign);
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size excludes its own tag and size field: 100 samples give 36 + 200 = 236.
    PutU32(out, static_cast<std::uint32_t>(kHeaderBytes - 8) + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);  // size of the PCM format chunk
    PutU16(out, kPcmFormat);
    PutU16(out, kChannels);
    PutU32(out, static_cast<std::uint32_t>(kSampleRate));
    PutU32(out, static_cast<std::uint32_t>(kSampleRate) * kBlockAlign);
    PutU16(out, kBlockAlign);
    PutU16(out, kBitsPerSample);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // The unsigned cast keeps the two's complement bits, so -1 is written as ff ff.
    for (float sample : buffer.samples) PutU16(out, static_cast<std::uint16_t>(ToPcm16(sample)));
    return out;
}

bool WriteWav(const std::string& path, const AudioBuffer& buffer) {
    const std::vector<std::uint8_t> bytes = EncodeWav(buffer);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace synth
