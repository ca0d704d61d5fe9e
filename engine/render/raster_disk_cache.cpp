#include "engine/render/raster_disk_cache.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'V', 'R', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr std::uint32_t kFormatVersion = 2;
// The fastest level: the art's large even areas pack some thirty to one, and unpack faster than the
// raw pixels would read.
constexpr int kPackLevel = 1;
constexpr const char* kSuffix = ".raster";
constexpr const char* kTempMark = ".tmp.";
// A temporary this old was left by a game that was killed while writing it.
constexpr auto kStaleTemporary = std::chrono::minutes(10);
// No raster is larger than this (the texture cache's largest side, squared, in ARGB).
constexpr std::uint64_t kMaxPixelBytes = 4096ull * 4096ull * 4ull;

struct Header {
    char magic[8];
    std::uint32_t formatVersion;
    std::uint32_t rasteriserVersion;  // SDL_image's, which turns the vector art into pixels
    std::uint64_t content;
    std::uint32_t width, height;
    std::uint32_t tint;  // 0x00RRGGBB
    std::uint32_t reserved;
    std::uint64_t byteCount;    // of the pixels
    std::uint64_t packedCount;  // of the packed pixels that follow the header
    std::uint32_t checksum;     // of the header up to here, then the packed pixels
    std::uint32_t reserved2;
};
static_assert(sizeof(Header) == 64);
constexpr size_t kChecked = offsetof(Header, checksum);

std::uint32_t RasteriserVersion() {
    const SDL_version* v = IMG_Linked_Version();
    return std::uint32_t(v->major) << 16 | std::uint32_t(v->minor) << 8 | v->patch;
}

std::uint32_t PackedTint(SDL_Color c) {
    return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

std::uint32_t Crc(std::uint32_t crc, const void* data, size_t size) {
    // zlib's crc32 takes at most 4 GiB a call; a raster is far smaller.
    return static_cast<std::uint32_t>(crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(size)));
}

bool ReadFully(int fd, void* into, size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteFully(int fd, const void* from, size_t size) {
    const auto* at = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool IsCacheFile(const std::string& name) {
    return name.size() > std::strlen(kSuffix) && name.ends_with(kSuffix);
}

bool IsTemporary(const std::string& name) {
    return name.find(kTempMark) != std::string::npos;
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::string folder, long capBytes)
    : _folder(std::move(folder)), _cap(capBytes) {
    while (_folder.size() > 1 && _folder.back() == '/') _folder.pop_back();
    _survey = std::thread([this] { Survey(); });
}

RasterDiskCache::~RasterDiskCache() {
    if (_survey.joinable()) _survey.join();
}

std::uint64_t RasterDiskCache::ContentKey(std::string_view bytes) {
    // Two independent checks of the whole file, and its length: a changed picture gets a new key.
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    const auto size = static_cast<uInt>(bytes.size());
    const std::uint64_t crc = crc32(0, data, size);
    const std::uint64_t sum = adler32(1, data, size);
    return ((crc << 32 | sum) ^ (std::uint64_t(bytes.size()) * 0x9e3779b97f4a7c15ull)) | 1;
}

std::string RasterDiskCache::NameFor(const RasterKey& key) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%d-%06x%s", static_cast<unsigned long long>(key.content),
                  key.width, static_cast<unsigned>(PackedTint(key.tint)), kSuffix);
    return name;
}

std::string RasterDiskCache::PathFor(const RasterKey& key) const {
    return _folder + "/" + NameFor(key);
}

void RasterDiskCache::Survey() {
    MakeFolders(_folder);
    std::unordered_set<std::string> names;
    long bytes = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec)) continue;
        if (IsTemporary(name)) {
            // Another running game may be writing it right now; one left long ago is a crash's.
            if (now - entry.last_write_time(ec) > kStaleTemporary) fs::remove(entry.path(), ec);
            continue;
        }
        if (!IsCacheFile(name)) continue;
        bytes += static_cast<long>(entry.file_size(ec));
        names.insert(name);
    }
    {
        std::lock_guard guard(_lock);
        for (auto& n : names) _names.insert(n);
        _surveyDone = true;
    }
    _bytes += bytes;
    _surveyed.notify_all();
}

void RasterDiskCache::WaitForSurvey() {
    std::unique_lock guard(_lock);
    _surveyed.wait(guard, [this] { return _surveyDone; });
}

bool RasterDiskCache::Has(const RasterKey& key) {
    WaitForSurvey();
    std::lock_guard guard(_lock);
    return _names.count(NameFor(key)) != 0;
}

SDL_Surface* RasterDiskCache::Load(const RasterKey& key) {
    const std::string path = PathFor(key);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return nullptr;
    struct stat st {};
    Header h{};
    std::vector<char> packed;
    SDL_Surface* surface = nullptr;
    const char* fault = nullptr;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !ReadFully(fd, &h, sizeof h)) {
        fault = "too short";
    } else if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.formatVersion != kFormatVersion) {
        fault = "not a raster of this game";
    } else if (h.rasteriserVersion != RasteriserVersion()) {
        fault = "made by another version of the rasteriser";
    } else if (h.content != key.content || int(h.width) != key.width || h.tint != PackedTint(key.tint)) {
        fault = "made for another picture";
    } else if (h.width == 0 || h.height == 0 || h.byteCount != std::uint64_t(h.width) * h.height * 4 ||
               h.byteCount > kMaxPixelBytes || h.packedCount > ZSTD_compressBound(h.byteCount) ||
               std::uint64_t(st.st_size) != sizeof h + h.packedCount) {
        fault = "of the wrong size";
    } else {
        packed.resize(h.packedCount);
        if (!ReadFully(fd, packed.data(), packed.size())) {
            fault = "too short";
        } else if (Crc(Crc(0, &h, kChecked), packed.data(), packed.size()) != h.checksum) {
            fault = "damaged";
        } else if ((surface = SDL_CreateRGBSurfaceWithFormat(0, int(h.width), int(h.height), 32,
                                                             SDL_PIXELFORMAT_ARGB8888))) {
            // 32-bit rows are never padded, so the pixels unpack straight into the surface.
            const size_t n = ZSTD_decompress(surface->pixels, h.byteCount, packed.data(), packed.size());
            if (size_t(surface->pitch) != size_t(h.width) * 4 || n != h.byteCount) fault = "damaged";
        }
    }
    ::close(fd);
    if (fault) {
        if (surface) SDL_FreeSurface(surface);
        Log::Warning("The kept raster ", path, " is ", fault, "; the picture is made again");
        std::error_code sized, removed;
        const auto size = fs::file_size(path, sized);
        std::lock_guard guard(_lock);
        if (fs::remove(path, removed) && !sized && _names.erase(NameFor(key)))
            _bytes -= static_cast<long>(size);
        return nullptr;
    }
    // Used now: the trimming takes the files used longest ago first. (Out of memory leaves the file
    // as it is, and the picture is rasterised.)
    if (surface) ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
    return surface;
}

std::shared_ptr<const RasterDiskCache::Packed> RasterDiskCache::Pack(const RasterKey& key,
                                                                     const SDL_Surface* pixels) {
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_ARGB8888 || pixels->w <= 0 || pixels->h <= 0 ||
        pixels->w != key.width || size_t(pixels->pitch) != size_t(pixels->w) * 4)
        return nullptr;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.formatVersion = kFormatVersion;
    h.rasteriserVersion = RasteriserVersion();
    h.content = key.content;
    h.width = std::uint32_t(pixels->w);
    h.height = std::uint32_t(pixels->h);
    h.tint = PackedTint(key.tint);
    h.byteCount = std::uint64_t(h.width) * h.height * 4;
    if (h.byteCount > kMaxPixelBytes) return nullptr;
    auto packed = std::make_shared<Packed>();
    packed->key = key;
    packed->file.resize(sizeof h + ZSTD_compressBound(h.byteCount));
    char* body = packed->file.data() + sizeof h;
    const size_t n =
        ZSTD_compress(body, packed->file.size() - sizeof h, pixels->pixels, h.byteCount, kPackLevel);
    if (ZSTD_isError(n)) return nullptr;
    h.packedCount = n;
    h.checksum = Crc(Crc(0, &h, kChecked), body, n);
    std::memcpy(packed->file.data(), &h, sizeof h);
    packed->file.resize(sizeof h + n);
    packed->file.shrink_to_fit();
    return packed;
}

bool RasterDiskCache::Store(const RasterKey& key, const SDL_Surface* pixels) {
    auto packed = Pack(key, pixels);
    return packed && Write(*packed);
}

bool RasterDiskCache::Write(const Packed& packed) {
    WaitForSurvey();  // the folder is made and counted
    const RasterKey& key = packed.key;
    // Written under a name of its own, then renamed into place in one step. No flush to the disk: a
    // file that a power cut leaves garbled fails its checksum and is made again.
    const std::string path = PathFor(key);
    const std::string temp =
        path + kTempMark + std::to_string(::getpid()) + "." + std::to_string(_tempCounter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteFully(fd, packed.file.data(), packed.file.size());
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    bool fresh;
    {
        std::lock_guard guard(_lock);
        fresh = _names.insert(NameFor(key)).second;
    }
    if (fresh) _bytes += static_cast<long>(packed.file.size());
    if (_bytes.load() > _cap) TrimToCap();
    return true;
}

void RasterDiskCache::TrimToCap() {
    std::lock_guard trimming(_trimLock);  // one trim at a time; the others find it done
    struct File {
        fs::path path;
        fs::file_time_type used;
        long size;
    };
    std::vector<File> files;
    long total = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(ec) || !IsCacheFile(name) || IsTemporary(name)) continue;
        const long size = static_cast<long>(entry.file_size(ec));
        files.push_back({entry.path(), entry.last_write_time(ec), size});
        total += size;
    }
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.used < b.used; });
    // Down to nine tenths of the cap, so the next few writes do not each start another trim.
    const long goal = _cap - _cap / 10;
    for (const File& f : files) {
        if (total <= goal) break;
        if (fs::remove(f.path, ec)) {
            total -= f.size;
            std::lock_guard guard(_lock);
            _names.erase(f.path.filename().string());
        }
    }
    _bytes = total;
}

std::string PlatformCacheFolder(const std::string& organisation, const std::string& app) {
#if defined(__linux__)
    (void)organisation;
    // The freedesktop place for caches, under the app's name as a command would spell it.
    std::string name;
    for (char c : app) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            name += char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + name;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.cache/" + name;
    return {};
#else
    char* pref = SDL_GetPrefPath(organisation.c_str(), app.c_str());
    if (!pref) return {};
    std::string folder = std::string(pref) + "cache";
    SDL_free(pref);
    return folder;
#endif
}

}  // namespace engine
