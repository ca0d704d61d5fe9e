// Rasters kept on disk between runs: what is kept comes back pixel for pixel, and only for the same
// picture, width and colour; a damaged or foreign file, or one a killed game left half written, is
// never drawn; the folder stays under its cap, the files used longest ago going first; and a picture
// whose raster is on disk is drawn from it on the next start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/raster_disk_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/render_test_surface.h"

namespace fs = std::filesystem;
using engine::RasterDiskCache;
using engine::RasterKey;

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Pixels = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A width x height picture whose every pixel differs from its neighbours.
Pixels Gradient(int width, int height, Uint32 seed = 0) {
    Pixels s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x) row[x] = (seed + Uint32(x * 977 + y * 131)) * 2654435761u;
    }
    return s;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
            return false;
    }
    return true;
}

std::string Fresh(const std::string& name) {
    const std::string folder = ::testing::TempDir() + "/raster-disk-cache-" + name;
    fs::remove_all(folder);
    return folder;
}

const RasterKey kKey{0x1234abcd5678ef01ull, 40, {255, 255, 255, 255}};

TEST(RasterDiskCache, KeptPixelsComeBackOnlyForTheirPictureWidthAndColour) {
    const std::string folder = Fresh("round-trip");
    const Pixels kept = Gradient(40, 25);
    {
        RasterDiskCache disk(folder);
        ASSERT_TRUE(disk.Store(kKey, kept.get()));
        EXPECT_TRUE(disk.Has(kKey));
    }
    RasterDiskCache disk(folder);  // the next start
    EXPECT_TRUE(disk.Has(kKey));
    const Pixels back(disk.Load(kKey));
    EXPECT_TRUE(SamePixels(back.get(), kept.get()));

    RasterKey otherPicture = kKey, otherWidth = kKey, otherColour = kKey;
    otherPicture.content ^= 1;
    otherWidth.width = 41;
    otherColour.tint = {200, 180, 255, 255};
    for (const RasterKey& k : {otherPicture, otherWidth, otherColour}) {
        EXPECT_FALSE(disk.Has(k));
        EXPECT_EQ(disk.Load(k), nullptr);
    }
    // A pixel buffer of another width than its key says is refused, not kept under the wrong name.
    EXPECT_FALSE(disk.Store(otherWidth, kept.get()));
}

TEST(RasterDiskCache, AChangedFileGetsANewKey) {
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>";
    std::string edited = svg;
    edited[edited.size() - 3] = '9';
    EXPECT_EQ(RasterDiskCache::ContentKey(svg), RasterDiskCache::ContentKey(std::string(svg)));
    EXPECT_NE(RasterDiskCache::ContentKey(svg), RasterDiskCache::ContentKey(edited));
    EXPECT_NE(RasterDiskCache::ContentKey(svg), RasterDiskCache::ContentKey(svg + " "));
}

TEST(RasterDiskCache, ADamagedOrForeignFileIsIgnoredRemovedAndMadeAgain) {
    struct Case {
        const char* what;
        std::function<void(std::string& file)> spoil;
    };
    const std::vector<Case> cases = {
        {"empty", [](std::string& f) { f.clear(); }},
        {"cut short in its header", [](std::string& f) { f.resize(20); }},
        {"cut short in its pixels (a crash mid-write)", [](std::string& f) { f.resize(f.size() - 7); }},
        {"longer than its header says", [](std::string& f) { f += "extra"; }},
        {"one pixel changed", [](std::string& f) { f[f.size() / 2] ^= 0x40; }},
        {"another program's file", [](std::string& f) { f.replace(0, 8, "PNG\r\n\x1a\n\0", 8); }},
        {"another format version", [](std::string& f) { f[8] = 9; }},
        {"a header claiming a huge picture",
         [](std::string& f) {
             f[28] = '\xff';
             f[29] = '\xff';
             f[30] = '\x7f';
         }},
        {"noise",
         [](std::string& f) {
             for (size_t i = 0; i < f.size(); ++i) f[i] = char(i * 31 + 7);
         }},
    };
    const Pixels kept = Gradient(40, 25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = Fresh("damaged");
        RasterDiskCache disk(folder);
        ASSERT_TRUE(disk.Store(kKey, kept.get()));
        const std::string path = disk.PathFor(kKey);
        std::string bytes = *engine::ReadWholeFile(path);
        c.spoil(bytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

        EXPECT_EQ(disk.Load(kKey), nullptr);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(disk.Has(kKey));
        ASSERT_TRUE(disk.Store(kKey, kept.get()));  // made again
        const Pixels back(disk.Load(kKey));
        EXPECT_TRUE(SamePixels(back.get(), kept.get()));
    }
}

TEST(RasterDiskCache, AHalfWrittenFileOfAKilledGameIsNeverTrusted) {
    const std::string folder = Fresh("killed");
    const Pixels kept = Gradient(40, 25);
    std::string fresh, stale;
    {
        RasterDiskCache disk(folder);
        ASSERT_TRUE(disk.Store(kKey, kept.get()));
        // What a game killed while writing leaves: the start of the file, under its temporary name.
        const std::string whole = *engine::ReadWholeFile(disk.PathFor(kKey));
        fs::remove(disk.PathFor(kKey));
        stale = disk.PathFor(kKey) + ".tmp.99999.0";
        fresh = disk.PathFor(kKey) + ".tmp.99999.1";
        for (const std::string& t : {stale, fresh})
            std::ofstream(t, std::ios::binary) << whole.substr(0, 300);
        // Left long ago, by a game that is gone; `fresh` may belong to a game writing right now.
        const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, stale.c_str(), old, 0), 0);
    }
    RasterDiskCache disk(folder);
    EXPECT_FALSE(disk.Has(kKey));
    EXPECT_EQ(disk.Load(kKey), nullptr);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh));
}

TEST(RasterDiskCache, AGameKilledWhileWritingLeavesOnlyWholeRasters) {
    const std::string folder = Fresh("kill");
    // Raster n has pixels of its own, so what is read back can be checked.
    auto key = [](int n) { return RasterKey{0x200ull + n, 300, {255, 255, 255, 255}}; };
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> delayMicros(0, 15000);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RasterDiskCache disk(folder);
            for (int n = 0;; n = (n + 1) % 12) disk.Store(key(n), Gradient(300, 200, Uint32(n)).get());
        }
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        RasterDiskCache disk(folder);
        for (int n = 0; n < 12; ++n) {
            const Pixels back(disk.Load(key(n)));
            // Gone, or whole: never another raster's or a half-written one's pixels.
            if (back) {
                ASSERT_TRUE(SamePixels(back.get(), Gradient(300, 200, Uint32(n)).get())) << n;
            }
        }
    }
}

TEST(RasterDiskCache, StaysUnderItsCapDroppingWhatWasUsedLongestAgo) {
    const Pixels pixels = Gradient(64, 64);
    auto key = [](int n) { return RasterKey{0x100ull + n, 64, {255, 255, 255, 255}}; };
    long one = 0;  // the bytes one such file takes
    {
        RasterDiskCache probe(Fresh("cap-probe"));
        ASSERT_TRUE(probe.Store(key(0), pixels.get()));
        one = long(fs::file_size(probe.PathFor(key(0))));
    }
    const std::string folder = Fresh("cap");
    RasterDiskCache disk(folder, 3 * one + one / 2);  // room for three
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(disk.Store(key(n), pixels.get()));
    // Written in the order 0, 1, 2, long ago; then 0 is drawn again on this start.
    for (int n = 0; n < 3; ++n) {
        const timespec at[2] = {{1000000000 + n, 0}, {1000000000 + n, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, disk.PathFor(key(n)).c_str(), at, 0), 0);
    }
    Pixels(disk.Load(key(0)));

    ASSERT_TRUE(disk.Store(key(3), pixels.get()));
    EXPECT_LE(disk.bytesOnDisk(), 3 * one + one / 2);
    EXPECT_TRUE(fs::exists(disk.PathFor(key(0))));   // used just now
    EXPECT_FALSE(fs::exists(disk.PathFor(key(1))));  // used longest ago
    EXPECT_TRUE(fs::exists(disk.PathFor(key(3))));   // the new one
    EXPECT_FALSE(disk.Has(key(1)));
}

// An environment variable as it was before the test, put back after it.
class KeptVariable {
public:
    explicit KeptVariable(const char* name) : _name(name), _had(std::getenv(name) != nullptr) {
        if (_had) _value = std::getenv(name);
    }
    ~KeptVariable() { _had ? setenv(_name, _value.c_str(), 1) : unsetenv(_name); }
    void Set(const char* value) const { value ? setenv(_name, value, 1) : unsetenv(_name); }

private:
    const char* _name;
    bool _had;
    std::string _value;
};

TEST(RasterDiskCache, LivesInTheFreedesktopCacheFolder) {
    const KeptVariable xdg("XDG_CACHE_HOME"), home("HOME");
    struct Case {
        const char* xdg;  // null: not set
        const char* home;
        std::string folder;
    };
    const std::vector<Case> cases = {
        {"/var/cache/alice", "/home/alice", "/var/cache/alice/voltrover"},
        {nullptr, "/home/alice", "/home/alice/.cache/voltrover"},
        {"relative/cache", "/home/alice", "/home/alice/.cache/voltrover"},  // not absolute
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        xdg.Set(c.xdg);
        home.Set(c.home);
        EXPECT_EQ(engine::PlatformCacheFolder("Tessarin", "Volt Rover"), c.folder);
    }
}

// A sprite drawn by a fresh renderer (a new start) with the disk cache in `folder`.
class NextStart {
public:
    explicit NextStart(const std::string& folder) : surface(100, 100), renderer(surface.sdl) {
        disk = std::make_shared<RasterDiskCache>(folder);
        renderer.textures().UseDiskCache(disk);
        world.Scenes().CreateEmptyScene("disk");
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;  // 10 pixels per unit on 100 x 100
        camera->backgroundColor = engine::Color::Black();
        auto* s = engine::GameObject::Create("Crate")->AddComponent<engine::SpriteRenderer>();
        s->sprite = "art/world/crate.svg";
        s->size = {6, 6};
    }
    SDL_Color Middle() {
        world.Step(1.0f / 60.0f);
        renderer.Draw(world);
        renderer.textures().FinishPrefetches();
        renderer.Draw(world);
        return surface.Pixel(50, 50);
    }
    TestSurface surface;
    engine::World world;
    engine::Renderer renderer;
    std::shared_ptr<RasterDiskCache> disk;
};

TEST(RasterDiskCache, TheNextStartDrawsWhatTheDiskKeeps) {
    const std::string folder = Fresh("next-start");
    SDL_Color first;
    {
        NextStart start(folder);
        first = start.Middle();
    }
    // Every raster the first start made is on disk now; each is swapped for one plain colour, so
    // what the next start draws tells where it came from.
    std::vector<std::string> files;
    for (const auto& f : fs::directory_iterator(folder)) files.push_back(f.path().string());
    ASSERT_FALSE(files.empty());
    const auto bytes = *engine::ReadWholeFile(*engine::Resources::Resolve("art/world/crate.svg"));
    {
        RasterDiskCache disk(folder);
        for (const auto& f : files) {
            const std::string name = fs::path(f).filename().string();
            RasterKey key{
                RasterDiskCache::ContentKey(bytes), std::stoi(name.substr(17)), {255, 255, 255, 255}};
            ASSERT_EQ(disk.PathFor(key), f);
            Pixels pixels = Gradient(key.width, Pixels(disk.Load(key))->h);
            SDL_FillRect(pixels.get(), nullptr, 0xff00ff00u);  // opaque green
            ASSERT_TRUE(disk.Store(key, pixels.get()));
        }
    }
    NextStart second(folder);
    const SDL_Color c = second.Middle();
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.r, 0);
    EXPECT_NE(first.r, 0);  // the crate itself is not green
    {
        // Asked for at once, without a prefetch (a new size in the middle of a run): read from disk too.
        engine::TextureCache textures(second.surface.sdl);
        textures.UseDiskCache(second.disk);
        const engine::TextureRaster* r =
            textures.Get("art/world/crate.svg", 60, 60, engine::FilterMode::Bilinear);
        ASSERT_TRUE(r && r->texture);
        SDL_RenderCopy(second.surface.sdl, r->texture, nullptr, nullptr);
        EXPECT_EQ(second.surface.Pixel(50, 50).g, 255);
        EXPECT_EQ(second.surface.Pixel(50, 50).r, 0);
    }

    // A damaged file is drawn from the picture itself again.
    for (const auto& f : files) std::ofstream(f, std::ios::binary | std::ios::trunc) << "garbage";
    NextStart third(folder);
    const SDL_Color again = third.Middle();
    EXPECT_EQ(again.r, first.r);
    EXPECT_EQ(again.g, first.g);
    EXPECT_EQ(again.b, first.b);
}

}  // namespace
