#pragma once
// A long clip (a music track) played from its file: a small ring of frames in the device's format that
// the feeder thread keeps filled ahead of the mixer, so a track takes a second of memory instead of its
// whole length. The frames form an endless sequence, the clip again and again from its first frame
// (frame k of the sequence is frame k % frames() of the clip), so a looping voice wraps without a seam.
// If the ring runs short, the mixer thread reads what is missing itself: what is heard never depends
// on how early the feeder ran.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where a WAV file's frames lie and how they turn into the device's: read from its header alone.
struct StreamFormat {
    std::string file;
    std::int64_t dataOffset = 0;  // bytes from the file's start to its first frame
    std::uint32_t frames = 0;     // frames in the file, and so in the clip (the rate stays)
    SDL_AudioFormat format = AUDIO_S16LSB;
    int fileChannels = 1;
    int channels = 1;  // the clip's: the file's own, at most the device's
    int frequency = 0;
};

class ClipStream {
public:
    // Frames the ring holds (a power of two): about 0.74 s at 44100 Hz.
    static constexpr std::uint32_t kRingFrames = 32768;
    // Frames read from the file at once.
    static constexpr std::uint32_t kChunkFrames = 4096;

    // The format of a PCM or float WAV that plays at `frequency` Hz as it is, its channels kept up to
    // `maxChannels`; nothing for a file that is no such WAV (another rate, another coding, no WAV at
    // all), which is then decoded whole.
    static std::optional<StreamFormat> Probe(const std::string& file, int frequency, int maxChannels);

    // Opens the file at its first frame; null (the reason in SDL's error) if it cannot be read.
    static std::shared_ptr<ClipStream> Open(const StreamFormat& format);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    int channels() const { return _format.channels; }
    std::uint32_t frames() const { return _format.frames; }

    // Mixer thread. Makes frames `first` to `last` of the sequence readable (reading them here if the
    // feeder has not yet) and gives back the frames before `first`; `last` - `first` is below the ring's
    // size. Returns the end of the frames readable now, past `last`.
    std::uint64_t Need(std::uint64_t first, std::uint64_t last);
    // A frame of the sequence that Need made readable and has not been given back yet.
    const std::int16_t* Frame(std::uint64_t index) const {
        return _ring.data() + static_cast<std::ptrdiff_t>(index & (kRingFrames - 1)) * _format.channels;
    }

    // Mixer thread: the frames before `first` are done with.
    void GiveBack(std::uint64_t first) { _read.store(first, std::memory_order_release); }

    // Feeder thread: fills the free part of the ring, a chunk at a time.
    void Fill();
    // The ring has room for a chunk or more.
    bool hungry() const {
        return _written.load(std::memory_order_acquire) + kChunkFrames <=
               _read.load(std::memory_order_acquire) + kRingFrames;
    }
    // Frames the mixer thread had to read itself so far (the feeder was late).
    std::uint64_t lateFrames() const { return _late.load(std::memory_order_relaxed); }
    // The file ended early or could not be read at some point: the frames it lacked were silence.
    bool failed() const { return _failed.load(std::memory_order_relaxed); }

private:
    explicit ClipStream(const StreamFormat& format) : _format(format) {}
    // With _producing held: copies frames into the ring until `until` are written or the ring is full.
    void Produce(std::uint64_t until);
    // Reads and converts the chunk of the clip that starts at `first` (a multiple of kChunkFrames).
    void Stage(std::uint32_t first);

    StreamFormat _format;
    SDL_RWops* _file = nullptr;
    int _fileFrameBytes = 0;
    bool _convert = false;
    SDL_AudioCVT _cvt{};
    // One chunk of the file, converted in place: SDL converts the same frames in the same places of an
    // aligned buffer as when it decodes the whole file, so every frame comes out the same.
    std::vector<std::uint8_t> _chunk;
    std::vector<std::int16_t> _ring;
    std::mutex _producing;                   // one reader of the file at a time, the feeder or the mixer
    std::uint32_t _staged = 0;               // the clip frame _chunk starts at; with _producing
    std::uint32_t _stagedFrames = 0;         // and how many it holds
    std::int64_t _fileAt = -1;               // where the file reads next, in bytes; -1 after a failure
    std::atomic<std::uint64_t> _written{0};  // frames of the sequence in the ring so far
    std::atomic<std::uint64_t> _read{0};     // frames the mixer has given back
    std::atomic<std::uint64_t> _late{0};
    std::atomic<bool> _failed{false};
};

}  // namespace engine
