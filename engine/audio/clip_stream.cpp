/*
 * Plays a WAV file through a ring of 16-bit frames. Probe checks the header, and Open sets up the
 * converter and the first chunk. From then on Fill and Need both write through Produce while
 * holding _producing, and Produce calls Stage when the wanted frame is outside the loaded chunk.
 * _read and _written count frames of the endless sequence, not of the clip, and their acquire and
 * release pairs let the mixer use finished frames without the lock.
 */
#include "engine/audio/clip_stream.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xfffe;

// Closes the file on every one of Probe's early returns.
struct RwCloser {
    void operator()(SDL_RWops* rw) const {
        if (rw) SDL_RWclose(rw);
    }
};

bool Tag(SDL_RWops* rw, const char* expected) {
    char tag[4];
    return SDL_RWread(rw, tag, 1, 4) == 4 && std::memcmp(tag, expected, 4) == 0;
}

}  // namespace

std::optional<StreamFormat> ClipStream::Probe(const std::string& file, int frequency, int maxChannels) {
    std::unique_ptr<SDL_RWops, RwCloser> rw(SDL_RWFromFile(file.c_str(), "rb"));
    if (!rw) return std::nullopt;
    const Sint64 size = SDL_RWsize(rw.get());
    if (!Tag(rw.get(), "RIFF")) return std::nullopt;
    SDL_ReadLE32(rw.get());
    if (!Tag(rw.get(), "WAVE")) return std::nullopt;
    // The chunks one after the other, each padded to an even length: the format, then the frames.
    std::uint16_t coding = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    for (;;) {
        char id[4];
        if (SDL_RWread(rw.get(), id, 1, 4) != 4) return std::nullopt;
        const std::uint32_t length = SDL_ReadLE32(rw.get());
        const Sint64 start = SDL_RWtell(rw.get());
        // A format chunk under 16 bytes is skipped like an unknown one, so the data chunk after it
        // finds no format and the file is refused.
        if (std::memcmp(id, "fmt ", 4) == 0 && length >= 16) {
            coding = SDL_ReadLE16(rw.get());
            channels = SDL_ReadLE16(rw.get());
            rate = SDL_ReadLE32(rw.get());
            SDL_ReadLE32(rw.get());  // bytes per second
            blockAlign = SDL_ReadLE16(rw.get());
            bits = SDL_ReadLE16(rw.get());
            if (coding == kExtensible && length >= 40) {
                SDL_ReadLE16(rw.get());           // extension size
                SDL_ReadLE16(rw.get());           // valid bits
                SDL_ReadLE32(rw.get());           // speaker positions
                coding = SDL_ReadLE16(rw.get());  // the sub-format's first two bytes are its coding
            }
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFormat) return std::nullopt;
            SDL_AudioFormat format = 0;
            if (coding == kPcm && bits == 8) format = AUDIO_U8;
            if (coding == kPcm && bits == 16) format = AUDIO_S16LSB;
            if (coding == kPcm && bits == 32) format = AUDIO_S32LSB;
            if (coding == kFloat && bits == 32) format = AUDIO_F32LSB;
            // The ring does no rate conversion, so the rate must match exactly. The frame size
            // must be tightly packed: 16-bit stereo needs a blockAlign of 4. This also rules out a
            // zero divisor below.
            if (format == 0 || channels < 1 || blockAlign != channels * (bits / 8) ||
                rate != static_cast<std::uint32_t>(frequency))
                return std::nullopt;
            // A chunk that claims more than the file holds ends with the file.
            const Sint64 bytes = std::min<Sint64>(length, std::max<Sint64>(0, size - start));
            StreamFormat out;
            out.file = file;
            out.dataOffset = start;
            // A partial frame at the end is dropped: 10 bytes at 4 per frame give 2 frames.
            out.frames = static_cast<std::uint32_t>(bytes / blockAlign);
            out.format = format;
            out.fileChannels = channels;
            out.channels = std::clamp<int>(channels, 1, maxChannels);
            out.frequency = frequency;
            if (out.frames == 0) return std::nullopt;
            return out;
        }
        // Seeks from the chunk's start, however much of it was read. An odd length skips its
        // padding byte: 5 bytes advance by 6.
        if (SDL_RWseek(rw.get(), start + length + (length & 1), RW_SEEK_SET) < 0) return std::nullopt;
    }
}

std::shared_ptr<ClipStream> ClipStream::Open(const StreamFormat& format) {
    std::shared_ptr<ClipStream> stream(new ClipStream(format));
    stream->_file = SDL_RWFromFile(format.file.c_str(), "rb");
    if (!stream->_file) return nullptr;
    stream->_fileFrameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.fileChannels;
    const int built = SDL_BuildAudioCVT(&stream->_cvt, format.format, static_cast<Uint8>(format.fileChannels),
                                        format.frequency, AUDIO_S16SYS, static_cast<Uint8>(format.channels),
                                        format.frequency);
    if (built < 0) return nullptr;
    // SDL returns 0 when the formats already match; Stage then leaves the frames as they were
    // read.
    stream->_convert = built > 0;
    // SDL converts in place in a buffer len_mult times the chunk's bytes (read by value: SDL packs the
    // converter's fields).
    const int lengthFactor = stream->_cvt.len_mult;
    stream->_chunk.resize(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(stream->_fileFrameBytes) *
                          static_cast<size_t>(stream->_convert && lengthFactor > 1 ? lengthFactor : 1));
    stream->_ring.assign(static_cast<size_t>(kRingFrames) * static_cast<size_t>(format.channels), 0);
    // The first chunk now, so the first block the mixer plays need not wait for the feeder.
    std::lock_guard lock(stream->_producing);
    // Staging before Produce lets a failed first read return null before any silence enters the
    // ring.
    stream->Stage(0);
    if (stream->failed()) return nullptr;
    stream->Produce(kChunkFrames);
    return stream;
}

ClipStream::~ClipStream() {
    if (_file) SDL_RWclose(_file);
}

void ClipStream::Stage(std::uint32_t first) {
    _staged = first;
    // The clip's last chunk may be short: with 10000 frames, the one at 8192 holds 1808.
    _stagedFrames = std::min(kChunkFrames, _format.frames - first);
    const std::int64_t at = _format.dataOffset + static_cast<std::int64_t>(first) * _fileFrameBytes;
    // Reading chunks in sequence needs no seek; wrapping to the clip's start does. After a failure
    // _fileAt is -1, which matches no offset and so forces one.
    if (_fileAt != at) _fileAt = SDL_RWseek(_file, at, RW_SEEK_SET) == at ? at : -1;
    size_t got = 0;
    if (_fileAt >= 0) {
        // SDL_RWread counts whole items, so got is in frames, not bytes.
        got = SDL_RWread(_file, _chunk.data(), static_cast<size_t>(_fileFrameBytes), _stagedFrames);
        _fileAt += static_cast<std::int64_t>(got) * _fileFrameBytes;
        if (got < _stagedFrames) _fileAt = -1;  // seek again next time
    }
    if (_convert && got > 0) {
        _cvt.buf = _chunk.data();
        _cvt.len = static_cast<int>(got) * _fileFrameBytes;
        if (SDL_ConvertAudio(&_cvt) != 0) got = 0;
    }
    if (got < _stagedFrames) {
        // The file changed under the game or cannot be read: silence in place of what it lacks.
        const size_t frameBytes = sizeof(std::int16_t) * static_cast<size_t>(_format.channels);
        // Offsets are in the converted layout, since the good frames before this point are already
        // 16-bit with the clip's channels.
        std::memset(_chunk.data() + got * frameBytes, 0, (_stagedFrames - got) * frameBytes);
        _failed.store(true, std::memory_order_relaxed);
    }
}

void ClipStream::Produce(std::uint64_t until) {
    const std::uint64_t read = _read.load(std::memory_order_acquire);
    // The mixer may have gone past what was read (a pitch far above 1): on from where it is.
    std::uint64_t written = std::max(read, _written.load(std::memory_order_relaxed));
    const auto* staged = reinterpret_cast<const std::int16_t*>(_chunk.data());
    const auto channels = static_cast<size_t>(_format.channels);
    while (written < until && written < read + kRingFrames) {
        // In a clip of 10000 frames, sequence frame 10000 is clip frame 0 again.
        const auto frame = static_cast<std::uint32_t>(written % _format.frames);
        // Chunks start at multiples of kChunkFrames: frame 5000 loads the one at 4096.
        if (frame < _staged || frame >= _staged + _stagedFrames) Stage(frame - frame % kChunkFrames);
        // Takes the smallest of what is left in the staged chunk, the free ring space and the run
        // up to the ring's end, so the copy never wraps. With a clip of 50000 frames, written
        // 49000 and read 40000, these are 152, 23768 and 16536, so 152 are copied. The count
        // ignores until, so the loop may write past it.
        const auto n = static_cast<std::uint32_t>(
            std::min<std::uint64_t>({_staged + _stagedFrames - frame, read + kRingFrames - written,
                                     kRingFrames - (written & (kRingFrames - 1))}));
        std::memcpy(_ring.data() + static_cast<size_t>(written & (kRingFrames - 1)) * channels,
                    staged + static_cast<size_t>(frame - _staged) * channels,
                    n * channels * sizeof(std::int16_t));
        written += n;
        // Stored after the copy with release order: a mixer that sees the new count also sees the
        // frames.
        _written.store(written, std::memory_order_release);
    }
}

std::uint64_t ClipStream::Need(std::uint64_t first, std::uint64_t last) {
    // Giving back the older frames first makes the room Produce needs.
    _read.store(first, std::memory_order_release);
    std::uint64_t written = _written.load(std::memory_order_acquire);
    if (written > last) return written;
    std::lock_guard lock(_producing);
    // Loaded again under the lock, because the feeder may have advanced while this thread waited.
    // Frames the mixer skipped do not count as late: with 1000 written and first at 5000, counting
    // starts at 5000.
    const std::uint64_t before = std::max(_written.load(std::memory_order_relaxed), first);
    Produce(last + 1);
    written = _written.load(std::memory_order_relaxed);
    _late.fetch_add(written - before, std::memory_order_relaxed);
    return written;
}

void ClipStream::Fill() {
    while (hungry()) {
        // Taken anew for each chunk, so a waiting Need can get in between.
        std::lock_guard lock(_producing);
        Produce(_written.load(std::memory_order_relaxed) + kChunkFrames);
    }
}

}  // namespace engine
