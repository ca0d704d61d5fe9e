#pragma once
// Rasterised vector pictures kept on disk between runs, so the second start shows its art sooner: a
// picture's pixels are found by what its file holds (not its name or date), the width it was drawn at
// and the colour baked into it, and the version of the rasteriser that made them.
//
// Each raster is one file of ARGB pixels packed with zstd behind a small header (magic, format version,
// rasteriser version, key, width, height, byte counts, checksum). A file that does not pass every check (cut
// short by a crash, written by something else, bit rot) is ignored, removed and made again; it is never
// drawn. A file is written under a temporary name and renamed into place, so a game killed mid-write leaves
// no half file under a real name. The folder is held under a size cap: past it the files used longest ago go
// first (a file read is marked used).
//
// Every call does file work and belongs on a worker thread, never on the main thread during play; Has
// alone only looks at what the folder held when the cache was opened plus what was written since, in
// memory. Calls may come from several threads at once.
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

namespace engine {

struct RasterKey {
    std::uint64_t content = 0;  // of the picture file's bytes (see ContentKey)
    int width = 0;
    SDL_Color tint{255, 255, 255, 255};  // only red, green and blue count
};

class RasterDiskCache {
public:
    // Every scene's art at 1280 x 720 takes some 8 MB packed (230 MB as pixels); a larger window's
    // takes more.
    static constexpr long kDefaultCapBytes = 64L * 1024 * 1024;

    // Uses `folder` (made if missing) and keeps it under `capBytes`. The folder is looked over on a
    // thread of its own, so opening the cache costs the caller nothing.
    explicit RasterDiskCache(std::string folder, long capBytes = kDefaultCapBytes);
    ~RasterDiskCache();
    RasterDiskCache(const RasterDiskCache&) = delete;
    RasterDiskCache& operator=(const RasterDiskCache&) = delete;

    // The key part that stands for a picture file's bytes (never 0).
    static std::uint64_t ContentKey(std::string_view bytes);

    // The pixels kept for `key` as a new ARGB8888 surface (the caller frees it), or null when none are
    // kept or the file is damaged (then it is removed).
    SDL_Surface* Load(const RasterKey& key);
    // A raster made ready for its file: the header and the packed pixels, a small fraction of the
    // pixels' size, so rasters waiting to be written hold little memory.
    struct Packed {
        RasterKey key;
        std::vector<char> file;
    };
    // Packs `pixels` (ARGB8888) for `key`; pure work, no file touched. Null when they cannot be kept.
    static std::shared_ptr<const Packed> Pack(const RasterKey& key, const SDL_Surface* pixels);
    // Writes a packed raster. False when the file could not be written (nothing is left).
    bool Write(const Packed& packed);
    // Packs and writes.
    bool Store(const RasterKey& key, const SDL_Surface* pixels);
    // Whether a file for `key` was there when the cache was opened or has been written since (waits for
    // the look over the folder, which takes a moment at start-up).
    bool Has(const RasterKey& key);

    const std::string& folder() const { return _folder; }
    // The bytes the cache's files take, as far as this process knows.
    long bytesOnDisk() const { return _bytes.load(); }
    // The file a key is kept in.
    std::string PathFor(const RasterKey& key) const;

private:
    void Survey();  // on the survey thread: counts the folder's files, drops stale temporaries
    void WaitForSurvey();
    void TrimToCap();
    static std::string NameFor(const RasterKey& key);

    std::string _folder;
    long _cap;
    std::atomic<long> _bytes{0};
    std::atomic<unsigned> _tempCounter{0};
    std::mutex _lock;
    std::condition_variable _surveyed;
    bool _surveyDone = false;
    std::unordered_set<std::string> _names;  // the files known to be there
    std::mutex _trimLock;
    std::thread _survey;
};

// Where a game's caches go on this platform: $XDG_CACHE_HOME/<app> (else ~/.cache/<app>) on Linux, a
// "cache" folder inside the per-user data folder elsewhere. Empty when there is none.
std::string PlatformCacheFolder(const std::string& organisation, const std::string& app);

}  // namespace engine
