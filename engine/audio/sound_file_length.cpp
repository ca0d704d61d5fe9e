/*
 * Tells how many seconds a sound file plays. Files that start with "OggS" are parsed from the
 * bytes already in memory, and all others go to SDL's WAV loader, which reads the file again by
 * name. The Ogg path decodes no audio: it divides a frame count near the end by the rate in the
 * first page. Failures come back as an empty optional.
 */
#include "engine/audio/sound_file_length.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/core/file_io.h"

namespace engine {
namespace {

constexpr size_t kOggPageHeader = 27;

// Goes from the highest byte down, so hex 44 AC 00 00 gives 44100. The caller must make sure that
// at + count stays within the bytes.
std::uint64_t ReadLittleEndian(std::string_view bytes, size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool IsOggPage(std::string_view bytes, size_t at) {
    return at + kOggPageHeader <= bytes.size() && bytes.compare(at, 4, "OggS") == 0;
}

std::optional<float> WavLength(const std::string& file) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &buffer, &bytes)) return std::nullopt;
    SDL_FreeWAV(buffer);
    // 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame.
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    if (bytesPerFrame <= 0 || format.freq <= 0) return std::nullopt;
    return static_cast<float>(static_cast<double>(bytes / bytesPerFrame) / format.freq);
}

}  // namespace

std::optional<float> OggVorbisLength(std::string_view bytes) {
    if (!IsOggPage(bytes, 0)) return std::nullopt;
    // The first page holds only the identification header: packet type 1, "vorbis", version,
    // channels, sample rate.
    const size_t segments = static_cast<unsigned char>(bytes[26]);
    // The segment table, one byte per segment, lies between header and packet: with one segment
    // the packet starts at 28.
    const size_t packet = kOggPageHeader + segments;
    if (packet + 16 > bytes.size() || bytes[packet] != 1 || bytes.compare(packet + 1, 6, "vorbis") != 0) {
        return std::nullopt;
    }
    const auto rate = static_cast<std::uint32_t>(ReadLittleEndian(bytes, packet + 12, 4));
    const auto serial = static_cast<std::uint32_t>(ReadLittleEndian(bytes, 14, 4));
    if (rate == 0) return std::nullopt;
    // The last page of the stream carries the total number of frames as its granule position.
    for (size_t at = bytes.size() - kOggPageHeader + 1; at-- > 0;) {
        // The page check on entry guarantees 27 bytes, so the scan's start, size - 27, cannot wrap
        // below zero.
        if (!IsOggPage(bytes, at)) continue;
        // Passes over pages that belong to another stream in the same file.
        if (static_cast<std::uint32_t>(ReadLittleEndian(bytes, at + 14, 4)) != serial) continue;
        const std::uint64_t granule = ReadLittleEndian(bytes, at + 6, 8);
        if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        return static_cast<float>(static_cast<double>(granule) / rate);
    }
    return std::nullopt;
}

std::optional<float> SoundFileLength(const std::string& file) {
    auto text = ReadWholeFile(file);
    if (!text) return std::nullopt;
    if (text->size() >= 4 && text->compare(0, 4, "OggS") == 0) return OggVorbisLength(*text);
    return WavLength(file);
}

}  // namespace engine
